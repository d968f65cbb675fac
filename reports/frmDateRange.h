#pragma once

#include "ui/Screen.h"

#include <QDate>

#include <utility>

class QPushButton;

namespace tavrix::Ui {
class DateBox;
}

namespace tavrix {

// "Reports": the first and last day of a management report, then the report
// the main window chose (monthly, audit, statistical, doctors' contribution,
// logbooks). The reports that preview modally leave the dialog up for another
// span; the audit and the logbooks close it once their preview stands beside
// the main window.
class frmDateRange : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmDateRange(QWidget* parent = nullptr);

    // Set by the opener before the screen is shown; the code in any letter case.
    QString ReportCode;
    QString PatientType; // "I" or "O", read by the logbook only

    // The first and the last day of the month that holds the day.
    static std::pair<QDate, QDate> monthOf(const QDate& day);
    // What a date box says of a date it cannot read.
    static QString invalidDate(const QString& shown);
    // Whether both boxes hold a date; otherwise says which does not, and puts
    // the focus there.
    static bool datesReadable(Ui::DateBox* first, Ui::DateBox* last);

private:
    void runReport();
    bool templateThere(const QString& path);
    void previewByPosition(const QString& relative, const QString& caption, const QVariantList& values);
    void previewBesideTheMainWindow(const QString& relative, const QString& caption,
                                    const QList<std::pair<QString, QVariant>>& fields);

    Ui::DateBox* mskRange1_;
    Ui::DateBox* mskRange2_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

} // namespace tavrix
