#include "cancellation/frmRequestStatus.h"

#include "cancellation/CancellationStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/Pick.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace tavrix {

const QColor frmRequestStatus::Cancelled{0xd0, 0x00, 0x00};
const QColor frmRequestStatus::Processed{0x00, 0x00, 0xd0};
const QColor frmRequestStatus::WithResult{0x00, 0x80, 0x00};

namespace {

// Column 0 is the selector (no width), 7 the status letter; 8 to 12 carry the
// detail panel's room, doctor, birth date, age and sex.
const Ui::ListGridSettings kRequests{
    .objectName = QStringLiteral("grdRequest"),
    .selectorColumn = true,
    .columns = {{QString(), 0},
                {QStringLiteral("Hospital #"), 1000},
                {QStringLiteral("Admission #"), 1000},
                {QStringLiteral("Patient Name"), 3000},
                {QStringLiteral("Item ID"), 1000},
                {QStringLiteral("Item Description"), 3500},
                {QStringLiteral("Transaction Date"), 1500},
                {QString(), 0}},
    .extraColumn = {QString(), 0},
    .stretchColumn = 5,
    .toolTips = true, // a long name or date in its narrow column
    .rowColour = [](const ResultSet& rows,
                    int row) { return frmRequestStatus::statusColour(rows.text(row, 6)); },
    .headingAlignment = Qt::AlignCenter,
    .headerHeightTwips = 250,
    .selectionKeepsRowColour = true};

// Grid columns the detail panel reads.
struct StatusColumn {
    enum : int {
        HospNum = 1,
        AdmNum = 2,
        Name = 3,
        Procedure = 5,
        Room = 8,
        Doctor = 9,
        Birth = 10,
        Age = 11,
        Sex = 12
    };
};

QLabel* dot(const QColor& colour, QWidget* parent) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(130));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 12, 12));
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

QLabel* shown(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(60);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QColor frmRequestStatus::statusColour(const QString& letter) {
    const QString l = letter.trimmed();
    if (l == QLatin1String("R"))
        return Cancelled;
    if (l == QLatin1String("X"))
        return Processed;
    if (l == QLatin1String("Y"))
        return WithResult;
    return {};
}

frmRequestStatus::frmRequestStatus(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmRequestStatus"));
    setWindowTitle(QStringLiteral("Requests Status"));
    // No control box: the screen closes by its own two ways only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    serverClock = [] { return StoredProcs::GetServerDateTime(); };

    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this);
    auto makeDate = [this](const QString& name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    dtStartDate_ = makeDate(QStringLiteral("dtStartDate"));
    DTEndDate_ = makeDate(QStringLiteral("DTEndDate"));
    CmdToday_ = Ui::Form::button(QStringLiteral("TODAY"), QStringLiteral("CmdToday"), this);
    cmdYesterday_ = Ui::Form::button(QStringLiteral("YESTERDAY"), QStringLiteral("cmdYesterday"), this);
    Command1_ = Ui::Form::button(QStringLiteral("SEARCH"), QStringLiteral("Command1"), this);
    auto* criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Search"), this));
    criteria->addWidget(txtSearch_, 1);
    criteria->addSpacing(12);
    criteria->addWidget(new QLabel(QStringLiteral("Date Range"), this));
    criteria->addWidget(dtStartDate_);
    criteria->addWidget(new QLabel(QStringLiteral("to"), this));
    criteria->addWidget(DTEndDate_);
    criteria->addWidget(CmdToday_);
    criteria->addWidget(cmdYesterday_);
    criteria->addWidget(Command1_);

    grdRequest_ = new Ui::ListGrid(kRequests, this);
    grdRequest_->installEventFilter(this);

    auto* fraDetail = Ui::Form::group(QString(), QStringLiteral("fraDetail"), this);
    lblPatientName_ = shown(QStringLiteral("lblPatientName"), fraDetail);
    lblAdmNo_ = shown(QStringLiteral("lblAdmNo"), fraDetail);
    lblHospnum_ = shown(QStringLiteral("lblHospnum"), fraDetail);
    lblRoom_ = shown(QStringLiteral("lblRoom"), fraDetail);
    txtBdate_ = Ui::Form::shownBox(QStringLiteral("txtBdate"), fraDetail, 10);
    lblAge_ = shown(QStringLiteral("lblAge"), fraDetail);
    lblGender_ = shown(QStringLiteral("lblGender"), fraDetail);
    lblDoctor_ = shown(QStringLiteral("lblDoctor"), fraDetail);
    lblProcedure_ = shown(QStringLiteral("lblProcedure"), fraDetail);
    auto* detail = new QGridLayout(fraDetail);
    auto place = [&](int row, int column, const QString& caption, QWidget* field, int span = 1) {
        detail->addWidget(Ui::Form::caption(caption, fraDetail), row, column);
        detail->addWidget(field, row, column + 1, 1, span);
    };
    place(0, 0, QStringLiteral("Patient Name"), lblPatientName_, 3);
    place(0, 4, QStringLiteral("Admission # "), lblAdmNo_);
    place(0, 6, QStringLiteral("Hospital # "), lblHospnum_);
    place(1, 0, QStringLiteral("Birthdate"), txtBdate_);
    place(1, 2, QStringLiteral("Age"), lblAge_);
    place(1, 4, QStringLiteral("Sex"), lblGender_);
    place(1, 6, QStringLiteral("Room"), lblRoom_);
    place(2, 0, QStringLiteral("Doctor"), lblDoctor_, 3);
    place(2, 4, QStringLiteral("Procedure"), lblProcedure_, 3);
    detail->setColumnStretch(1, 2);
    detail->setColumnStretch(3, 1);
    detail->setColumnStretch(5, 1);
    detail->setColumnStretch(7, 1);

    auto* legend = new QHBoxLayout;
    const std::array<std::pair<QColor, QString>, 3> states{{{Cancelled, QStringLiteral("Cancelled")},
                                                            {Processed, QStringLiteral("Processed")},
                                                            {WithResult, QStringLiteral("With Result")}}};
    for (const auto& [colour, caption] : states) {
        legend->addWidget(dot(colour, this));
        legend->addWidget(new QLabel(caption, this));
        legend->addSpacing(14);
    }
    legend->addStretch(1);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    legend->addWidget(cmdClose_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(QStringLiteral("Requests Status")));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(criteria);
    body->addWidget(grdRequest_, 1);
    body->addWidget(fraDetail);
    body->addLayout(legend);
    layout->addLayout(body, 1);
    setFixedSize(900, 600);

    connect(txtSearch_, &QLineEdit::textChanged, this, &frmRequestStatus::search);
    txtSearch_->installEventFilter(this);
    connect(Command1_, &QPushButton::clicked, this, &frmRequestStatus::search);
    connect(CmdToday_, &QPushButton::clicked, this, [this] { setBothDates(0); });
    connect(cmdYesterday_, &QPushButton::clicked, this, [this] { setBothDates(1); });
    connect(cmdClose_, &QPushButton::clicked, this, &frmRequestStatus::closeScreen);
    connect(grdRequest_, &QTableWidget::cellClicked, this, [this](int row) { showDetail(row); });
    connect(grdRequest_, &QTableWidget::currentCellChanged, this, [this](int row) { showDetail(row); });
}

void frmRequestStatus::showEvent(QShowEvent* e) {
    Ui::Screen::showEvent(e);
    if (loaded_)
        return;
    loaded_ = true;
    setBothDates(0);
}

void frmRequestStatus::setBothDates(int daysBack) {
    QDate day;
    try {
        day = serverClock().date().addDays(-daysBack);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The server's date could not be read."), e);
        return;
    }
    dtStartDate_->setDate(day);
    DTEndDate_->setDate(day);
    search();
}

void frmRequestStatus::search() {
    const QString start = ValueText::usDate(dtStartDate_->date());
    const QString end = ValueText::usDate(DTEndDate_->date());
    try {
        Ui::BusyCursor busy;
        grdRequest_->showRows(
            db().execute(CancellationStatements::requestStatus(start, end, txtSearch_->text())));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The requests from %1 to %2 could not be read.").arg(start, end), e);
    }
}

void frmRequestStatus::showDetail(int row) {
    if (row < 0 || row >= grdRequest_->dataRows())
        return;
    // Every field comes from this row, an empty one too, and the doctor is
    // emptied before the look-up: the panel never mixes two patients.
    const std::array<std::pair<QWidget*, int>, 8> fields{{{lblPatientName_, StatusColumn::Name},
                                                          {lblAdmNo_, StatusColumn::AdmNum},
                                                          {lblRoom_, StatusColumn::Room},
                                                          {lblHospnum_, StatusColumn::HospNum},
                                                          {txtBdate_, StatusColumn::Birth},
                                                          {lblAge_, StatusColumn::Age},
                                                          {lblGender_, StatusColumn::Sex},
                                                          {lblProcedure_, StatusColumn::Procedure}}};
    auto set = [](QWidget* field, const QString& text) {
        if (auto* box = qobject_cast<QLineEdit*>(field))
            box->setText(text.left(10));
        else
            static_cast<QLabel*>(field)->setText(text);
    };
    for (const auto& [field, column] : fields)
        set(field, grdRequest_->text(row, column));
    lblDoctor_->clear();
    const QString doctorId = grdRequest_->text(row, StatusColumn::Doctor).trimmed();
    if (doctorId.isEmpty())
        return; // nobody to look up: the whole list would open for every row
    try {
        if (const auto doctor = Pick::doctor(doctorId))
            lblDoctor_->setText(QStringLiteral("DR. ") + doctor->FirstName + u' ' + doctor->MiddleName +
                                u' ' + doctor->LastName);
    } catch (const DbError&) {
        // The look-up failed: the doctor stays empty rather than another patient's.
    }
}

bool frmRequestStatus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdRequest_ && (event->type() == QEvent::KeyRelease))
        showDetail(grdRequest_->currentDataRow());
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeScreen();
        return true;
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmRequestStatus::reject() {
    if (closing_)
        Ui::Screen::reject();
}

void frmRequestStatus::closeScreen() {
    closing_ = true;
    Ui::Screen::reject();
}

} // namespace tavrix
