#pragma once

#include <functional>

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

// A report as a screen asks for it: what the server prepares first, the
// preview to fill (with the hospital's name and address under the names
// HOSPITAL and ADDRESS, matched as the preview matches its fields, when
// asked), and whether it stays modal over the screen or opens beside the main
// window while the clerk goes on.
struct ReportRequest {
    NamedPreview preview;
    std::function<void()> prepare; // the statements that fill the report's tables first; may be empty
    QString notPrepared;           // what to tell when they fail ("The ... could not be prepared.")
    bool hospitalFields = false;
    enum class Show { Modal, Beside } show = Show::Modal;
};

// Prepares and builds the preview under the busy cursor, then shows it:
// modal over parent, or beside the main window (parent: the main window, the
// preview deleted when it closes). False once the user was told what failed:
// the screen then stays as it was.
bool show(ReportRequest request, QWidget* parent);

// The same document, filled the same way, printed at once on the default
// printer without a dialog (the caption and viewer options are not used).
// False once the user was told what failed, naming the template.
bool printNow(const NamedPreview& request);

} // namespace tavrix::Reports
