/*
 * Offers two arrangements of the inpatient census and previews the template of the chosen one. The
 * constructor builds two radio buttons with the first checked, and wires View to view and Close to
 * reject. view maps the checked button to a template path and hands Reports::show a request that
 * carries no field values.
 */
#include "reports/frmCensus.h"

#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrix {

frmCensus::frmCensus(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmCensus"));
    setWindowTitle(QStringLiteral("Inpatient Census"));

    auto* fraCensus = Ui::Form::group(QString(), QStringLiteral("fraCensus"), this);
    auto* options = new QVBoxLayout(fraCensus);
    const QString captions[] = {QStringLiteral("All patients arranged alphabetically"),
                                QStringLiteral("All patients grouped by station")};
    // The bound 2 must match both optCensus_ and captions. Index 0 is the alphabetical list and
    // index 1 the list by station, and view relies on that order.
    for (int i = 0; i < 2; ++i) {
        optCensus_[i] = new QRadioButton(captions[i], fraCensus);
        optCensus_[i]->setObjectName(QStringLiteral("optCensus(%1)").arg(i));
        options->addWidget(optCensus_[i]);
    }
    // With one button checked from the start and the two exclusive, view needs to test only the
    // second button.
    optCensus_[0]->setChecked(true);

    cmdView_ = Ui::Form::button(QStringLiteral("&View"), QStringLiteral("cmdView"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    QVBoxLayout* content = body(QStringLiteral("Inpatient Census     "));
    content->addWidget(fraCensus);
    content->addLayout(commandRow({cmdView_, cmdClose_}));

    connect(cmdView_, &QPushButton::clicked, this, &frmCensus::view);
    connect(cmdClose_, &QPushButton::clicked, this, &frmCensus::reject);
}

void frmCensus::view() {
    // Only index 1 is tested, so any other state falls to the alphabetical template.
    const QString relative = optCensus_[1]->isChecked() ? QStringLiteral("\\CensusStation.rpt")
                                                        : QStringLiteral("\\CensusAll.rpt");
    Reports::ReportRequest report;
    // No field values are sent, and the last entry turns on frmReport::FindText for the preview.
    report.preview = {Reports::programPath(relative),  QStringLiteral("RADIOLOGY"),
                      QStringLiteral("Census Report"), {},
                      Reports::FieldMatch::Exact,      {{frmReport::FindText, true}}};
    Reports::show(report, this); // modal: then the other arrangement may be viewed
}

} // namespace tavrix
