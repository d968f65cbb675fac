#pragma once

#include "reporting/frmReport.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

class QWidget;

namespace tavrix::Reports {

// How a screen's names meet the template's parameter fields.
enum class FieldMatch {
    Exact,     // as written: a value for "Title" never fills a field "TITLE"
    UpperCase, // the field's name in upper case against the screen's names
};

// A preview that a screen builds itself rather than through PreviewReport:
// the template's fields are filled by name, fields that no name matches stay
// untouched, the page list is off and the other viewer options as listed.
struct NamedPreview {
    QString templatePath;
    QString database;
    QString caption;
    QList<std::pair<QString, QVariant>> fields;
    FieldMatch match = FieldMatch::Exact;
    QList<std::pair<frmReport::ViewerOption, bool>> options;
};

// Opens the template into CurrentReport, logs its tables on, fills the fields
// and lays out the first page. The preview is ready to be shown, modal or
// modeless; a modeless one needs a parent that outlives the screen asking for
// it. nullptr once the user was told what failed, naming the template: the
// screen then stays as it was.
std::unique_ptr<frmReport> buildPreview(const NamedPreview& request, QWidget* parent);

// The same document, filled the same way, printed at once on the default
// printer without a dialog (the caption and viewer options are not used).
// False once the user was told what failed, naming the template.
bool printNow(const NamedPreview& request);

} // namespace tavrix::Reports
