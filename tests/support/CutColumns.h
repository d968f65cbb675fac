#pragma once

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStringList>

#include <algorithm>

namespace tavrix::test {

// The columns of a list that cut their heading or a cell: every column shown,
// but those given, must be as wide as Qt measures its heading and its widest
// cell. Each as "heading: width < needed".
inline QStringList cutColumns(const QAbstractItemView& view, const QHeaderView& header,
                              const QList<int>& skipped) {
    QStringList cut;
    for (int c = 0; c < header.count(); ++c) {
        if (header.isSectionHidden(c) || skipped.contains(c))
            continue;
        const int needed = std::max(header.sectionSizeHint(c), view.sizeHintForColumn(c));
        if (header.sectionSize(c) < needed)
            cut << QStringLiteral("%1: %2 < %3")
                       .arg(view.model()->headerData(c, Qt::Horizontal).toString())
                       .arg(header.sectionSize(c))
                       .arg(needed);
    }
    return cut;
}

} // namespace tavrix::test
