#include "charging/frmNursingRequest.h"

#include "charging/ChargingStatements.h"
#include "charging/RequestForm.h"
#include "charging/WardRequest.h"
#include "charging/frmInPatient.h"
#include "charging/frmOutPatient.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/ScreenPlacement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tavrix {

namespace {

// The list's columns by position (the selector first): the patient's number,
// names, exam, when it was sent, room, the ward's remarks, the request, its
// nurse, station, account and reference are shown; the rest carries what the
// entry screens are filled with.
Ui::ListGridSettings pendingList() {
    Ui::ListGridSettings s;
    s.objectName = QStringLiteral("grdTable");
    s.selectorColumn = true;
    s.toolTips = true; // long exam names and remarks in full
    s.columns = {{QString(), 200}};
    for (int c = 1; c <= 28; ++c)
        s.columns.append({QString(), 0});
    const std::pair<int, int> shown[] = {{2, 1550},  {3, 1500},  {4, 1500},  {7, 2900},
                                         {18, 900},  {22, 5000}, {24, 1300}, {25, 1900},
                                         {26, 2600}, {27, 3000}, {28, 1500}};
    for (const auto& [column, width] : shown)
        s.columns[column].widthTwips = width;
    s.columns[9] = {QString(), 2100, Ui::ListFormat::DateTime};
    s.extraColumn = {QString(), -1};
    return s;
}

constexpr const char* kWardRequestProperty = "wardRequestId";

QWidget* openWardRequestWindow(const QString& requestId) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<frmInPatient*>(w) &&
            w->property(kWardRequestProperty).toString() == requestId)
            return w;
    return nullptr;
}

} // namespace

frmNursingRequest::frmNursingRequest(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmNursingRequest"));
    setWindowTitle(QStringLiteral("Pending Requests"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    RequestFormFile = RequestForm::templatePath();

    grdTable_ = new Ui::ListGrid(pendingList(), this);
    auto* hint = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    cmdPrint_ = Ui::Form::button(QStringLiteral("&Print RequestForm"), QStringLiteral("cmdPrint"), this);
    cmdCancel_ = Ui::Form::button(QStringLiteral("&Cancel Request"), QStringLiteral("cmdCancel"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    for (QPushButton* b : {cmdPrint_, cmdCancel_, cmdClose_})
        b->setMinimumWidth(120);
    QHBoxLayout* commands = commandRow({cmdPrint_, cmdCancel_, cmdClose_});
    commands->insertWidget(0, hint);
    QVBoxLayout* rows = body(QStringLiteral("Pending Requests"));
    rows->addWidget(grdTable_, 1);
    rows->addLayout(commands);
    resize(1280, 560);

    connect(grdTable_, &Ui::ListGrid::picked, this, &frmNursingRequest::process);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmNursingRequest::printRequestForm);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNursingRequest::revoke);
    connect(cmdClose_, &QPushButton::clicked, this, &frmNursingRequest::reject);
}

void frmNursingRequest::opening() {
    // Beside the main window, but inside its work area: the group bar and the notices stay in sight.
    Ui::placeInWorkArea(this);
    loadRequests();
    grdTable_->setFocus(Qt::OtherFocusReason);
}

void frmNursingRequest::loadRequests() {
    try {
        Ui::BusyCursor busy;
        grdTable_->showRows(db().execute(ChargingStatements::pendingRequests()));
    } catch (const DbError& e) {
        grdTable_->clearRows();
        Ui::reportError(QStringLiteral("The pending requests could not be read."), e);
        return;
    }
    grdTable_->setCurrentDataRow(0);
}

void frmNursingRequest::process(int row) {
    if (row < 0 || row >= grdTable_->rows().rowCount())
        return;
    const WardRequest request = WardRequest::fromList(grdTable_->rows(), row);
    // The entry screen belongs to the main window: this list closes (and goes) as it opens.
    QWidget* opener = parentWidget();
    close();
    if (request.inPatient) {
        // One window per ward request: opened again, the one already open comes to the front.
        if (QWidget* open = openWardRequestWindow(request.requestId)) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* screen = new frmInPatient(opener);
        screen->setProperty(kWardRequestProperty, request.requestId);
        screen->handOver(request);
        Ui::showModeless(screen); // the main window stays usable beside it
    } else {
        frmOutPatient screen(opener);
        screen.handOver(request);
        Ui::runModal(screen);
    }
}

void frmNursingRequest::revoke() {
    const int row = grdTable_->currentDataRow();
    if (row < 0)
        return;
    if (!Ui::ask(QStringLiteral("Are you sure to revoke the request?"), QStringLiteral("Notification"),
                 Ui::Answer::No))
        return;
    const QString requestId = grdTable_->rows().text(row, QStringLiteral("Request ID"));
    try {
        db().execute(ChargingStatements::revokeNurseRequest(requestId, session().employeeCode()));
        Ui::message(QStringLiteral("Request has been revoked."), Ui::appTitle(), Ui::Icon::Information);
    } catch (const DbError& e) {
        // Charged or revoked at another workstation meanwhile: the list shows how things stand now.
        Ui::reportError(QStringLiteral("The request was not revoked."), e);
    }
    loadRequests();
}

void frmNursingRequest::printRequestForm() {
    const int row = grdTable_->currentDataRow();
    if (row < 0)
        return;
    const ResultSet& rows = grdTable_->rows();
    RequestForm::print(rows.text(row, QStringLiteral("Adm./OPD No.")),
                       rows.text(row, QStringLiteral("Reference")), session().EmployeeName, RequestFormFile);
}

} // namespace tavrix
