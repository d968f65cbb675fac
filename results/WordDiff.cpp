#include "results/WordDiff.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace tavrix::WordDiff {

namespace {

// Words and the blanks between them, each its own piece, so that the text
// comes back exactly as it was written.
QStringList pieces(const QString& text) {
    static const QRegularExpression piece(QStringLiteral("\\n|[^\\S\\n]+|[^\\s]+"));
    QStringList out;
    for (auto it = piece.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

QString escaped(const QString& s) {
    return s == QLatin1String("\n") ? QStringLiteral("<br>") : s.toHtmlEscaped();
}

const QString kGone = QStringLiteral("<span style=\"color:#c00000;text-decoration:line-through\">");
const QString kCome = QStringLiteral("<span style=\"color:#007000;text-decoration:underline\">");
const QString kEnd = QStringLiteral("</span>");

} // namespace

QString plain(const QString& text) {
    QString out;
    for (const QString& p : pieces(text))
        out += escaped(p);
    return out;
}

QString html(const QString& before, const QString& after) {
    const QStringList a = pieces(before), b = pieces(after);
    // What both keep at either end is not compared: an edit of a long report is short.
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const qsizetype n = a.size() - head - tail, m = b.size() - head - tail;
    QString out;
    for (qsizetype i = 0; i < head; ++i)
        out += escaped(a[i]);
    // Longest common sequence of the middles; beyond a few million cells the
    // middle is shown as taken out and put in whole.
    if (n * m <= 4'000'000) {
        std::vector<std::vector<int>> lcs(static_cast<std::size_t>(n + 1),
                                          std::vector<int>(static_cast<std::size_t>(m + 1)));
        for (qsizetype i = n - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                lcs[i][j] = a[head + i] == b[head + j] ? lcs[i + 1][j + 1] + 1
                                                       : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        qsizetype i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[head + i] == b[head + j]) {
                out += escaped(a[head + i]);
                ++i;
                ++j;
            } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
                // What went out before what came in, as a reader takes a correction.
                out += kGone + escaped(a[head + i]) + kEnd;
                ++i;
            } else {
                out += kCome + escaped(b[head + j]) + kEnd;
                ++j;
            }
        }
    } else {
        QString gone, come;
        for (qsizetype i = 0; i < n; ++i)
            gone += escaped(a[head + i]);
        for (qsizetype j = 0; j < m; ++j)
            come += escaped(b[head + j]);
        out += kGone + gone + kEnd + kCome + come + kEnd;
    }
    for (qsizetype i = b.size() - tail; i < b.size(); ++i)
        out += escaped(b[i]);
    return out;
}

} // namespace tavrix::WordDiff
