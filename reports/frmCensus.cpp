#include "reports/frmCensus.h"

#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"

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
    for (int i = 0; i < 2; ++i) {
        optCensus_[i] = new QRadioButton(captions[i], fraCensus);
        optCensus_[i]->setObjectName(QStringLiteral("optCensus(%1)").arg(i));
        options->addWidget(optCensus_[i]);
    }
    optCensus_[0]->setChecked(true);

    cmdView_ = Ui::Form::button(QStringLiteral("&View"), QStringLiteral("cmdView"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdView_);
    commands->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(QStringLiteral("Inpatient Census     ")));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addWidget(fraCensus);
    body->addLayout(commands);
    layout->addLayout(body, 1);

    connect(cmdView_, &QPushButton::clicked, this, &frmCensus::view);
    connect(cmdClose_, &QPushButton::clicked, this, &frmCensus::reject);
}

void frmCensus::view() {
    const QString relative = optCensus_[1]->isChecked() ? QStringLiteral("\\CensusStation.rpt")
                                                        : QStringLiteral("\\CensusAll.rpt");
    std::unique_ptr<frmReport> preview;
    {
        Ui::BusyCursor busy;
        preview = Reports::buildPreview({Reports::programPath(relative),
                                         QStringLiteral("RADIOLOGY"),
                                         QStringLiteral("Census Report"),
                                         {},
                                         Reports::FieldMatch::Exact,
                                         {{frmReport::FindText, true}}},
                                        this);
    }
    if (preview)
        Ui::runModal(*preview); // then the other arrangement may be viewed
}

} // namespace tavrix
