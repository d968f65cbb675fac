#pragma once

#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"

#include <QApplication>
#include <QList>
#include <QStringList>

namespace tavrix::test {

// The report previews left open beside the main window.
inline QList<frmReport*> openPreviews() {
    QList<frmReport*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmReport*>(w); r && r->isVisible())
            out << r;
    return out;
}

inline void closePreviews() {
    for (frmReport* r : openPreviews())
        delete r;
}

// The template's fields in order, "name=value"; a field never set shows as
// "name=<unset>", so a value left out is told from one set empty.
inline QStringList fieldsOf(const ReportDocument& doc) {
    QStringList out;
    for (const auto& f : doc.parameterFields()) {
        const QVariant v = doc.parameterValue(f.name);
        QString text = QStringLiteral("<unset>");
        if (v.isValid())
            text = v.typeId() == QMetaType::QDate ? ValueText::usDate(v.toDate()) : v.toString();
        out << f.name + u'=' + text;
    }
    return out;
}

// Whether every table of the report reads from the database, and there is one.
inline bool loggedOnTo(const ReportDocument& doc, const QString& database) {
    for (const QString& t : doc.tables())
        if (!doc.tableLocation(t).startsWith(database + u'.'))
            return false;
    return !doc.tables().isEmpty();
}

} // namespace tavrix::test
