/*
 * Shows the requests in a date range, filtered by search text and coloured by status letter, with
 * a detail panel for the row in focus. Both dates come from serverClock; opening sets them to
 * today and searches, and TODAY and YESTERDAY do the same for their day. Typing in the box or
 * SEARCH runs the query again. A click, a change of current cell or a key release on the grid
 * fills the panel and looks up the doctor. The screen closes only through Close or Escape in the
 * search box, because reject does nothing until closeScreen has run.
 */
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

// The three status colours are shared by the grid rows and the legend dots, so the two always
// match.
const QColor frmRequestStatus::Cancelled{0xd0, 0x00, 0x00};
const QColor frmRequestStatus::Processed{0x00, 0x00, 0xd0};
const QColor frmRequestStatus::WithResult{0x00, 0x80, 0x00};

namespace {

// A row in its state's colour, by the status letter.
QColor statusRowColour(const ResultSet& rows, int row) {
    // Each row's colour comes from its Status column through statusColour.
    return frmRequestStatus::statusColour(rows.text(row, QStringLiteral("Status")));
}

// Column 0 is the selector (no width), 7 the status letter; 8 to 12 carry the
// detail panel's room, doctor, birth date, age and sex; 13 is what the scanner
// last reported of the exam. Rows are read by the
// result's column names. The widths hold the headings, an OPD number and a
// date with its time whole; the description takes what is left.
const Ui::ListGridSettings kRequests{.objectName = QStringLiteral("grdRequest"),
                                     .selectorColumn = true,
                                     .columns = {{QString(), 0},
                                                 {QStringLiteral("Hospital #"), 1200},
                                                 {QStringLiteral("Admission #"), 1400},
                                                 {QStringLiteral("Patient Name"), 3300},
                                                 {QStringLiteral("Item ID"), 1000},
                                                 {QStringLiteral("Item Description"), 3500},
                                                 {QStringLiteral("Transaction Date"), 2450},
                                                 {QString(), 0},
                                                 {QString(), 0},
                                                 {QString(), 0},
                                                 {QString(), 0},
                                                 {QString(), 0},
                                                 {QString(), 0},
                                                 {QStringLiteral("Scanner"), 1800}},
                                     .extraColumn = {QString(), 0},
                                     .stretchColumn = 5,
                                     .toolTips = true, // a long name or date in its narrow column
                                     .rowColour = statusRowColour,
                                     .headingAlignment = Qt::AlignCenter,
                                     .headerHeightTwips = 250,
                                     .selectionKeepsRowColour = true};

// A 14 pixel circle in the given colour, with a darker outline, for the legend.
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

// A sunken, framed label whose text can be selected with the mouse but not edited, for the detail
// panel's values.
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

// The letter is trimmed: "R" is cancelled, "X" processed and "Y" with result. Any other letter, an
// empty one included, gives an invalid QColor.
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
    // serverClock is a member, so the dates follow whatever it returns; by default the server's
    // date and time.
    serverClock = [] { return StoredProcs::GetServerDateTime(); };

    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this);
    auto makeDate = [this](const QString& name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(name);
        // The dates show month first, as "MM/dd/yyyy".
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
    // The filter lets a key release on the grid refresh the detail panel.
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
    // Puts a caption in the given column and its field in the next, spanning span columns; each
    // row holds pairs starting at columns 0, 2, 4 and 6.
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
    // Only the field columns stretch, the patient name's column twice as much as the others.
    detail->setColumnStretch(1, 2);
    detail->setColumnStretch(3, 1);
    detail->setColumnStretch(5, 1);
    detail->setColumnStretch(7, 1);

    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    // The colours' legend, left of the command.
    QHBoxLayout* legend = commandRow({cmdClose_});
    // The legend is inserted from position 0, so it sits left of Close in this order.
    const std::array<std::pair<QColor, QString>, 3> states{{{Cancelled, QStringLiteral("Cancelled")},
                                                            {Processed, QStringLiteral("Processed")},
                                                            {WithResult, QStringLiteral("With Result")}}};
    int at = 0;
    for (const auto& [colour, caption] : states) {
        legend->insertWidget(at++, dot(colour, this));
        legend->insertWidget(at++, new QLabel(caption, this));
        legend->insertSpacing(at++, 14);
    }

    QVBoxLayout* content = body(QStringLiteral("Requests Status"));
    content->addLayout(criteria);
    content->addWidget(grdRequest_, 1);
    content->addWidget(fraDetail);
    content->addLayout(legend);
    // The fixed size goes with the window flags: the screen cannot be resized.
    setFixedSize(900, 600);

    // Every change to the search text runs the query again, one read per keystroke.
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmRequestStatus::search);
    txtSearch_->installEventFilter(this);
    connect(Command1_, &QPushButton::clicked, this, &frmRequestStatus::search);
    // 0 sets both dates to the server's day and 1 to the day before it.
    connect(CmdToday_, &QPushButton::clicked, this, [this] { setBothDates(0); });
    connect(cmdYesterday_, &QPushButton::clicked, this, [this] { setBothDates(1); });
    connect(cmdClose_, &QPushButton::clicked, this, &frmRequestStatus::closeScreen);
    // Only the row reaches showDetail; the column is dropped.
    connect(grdRequest_, &QTableWidget::cellClicked, this, [this](int row) { showDetail(row); });
    connect(grdRequest_, &QTableWidget::currentCellChanged, this, [this](int row) { showDetail(row); });
}

void frmRequestStatus::opening() {
    setBothDates(0);
}

// If the clock cannot be read, the dates stay as they were and no search runs; otherwise both
// dates move daysBack days before the server's date.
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
    // The query gets both dates as text from ValueText::usDate; the same text appears in the
    // failure message.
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
    // The current-cell signal can pass -1, and a row past the data has no line; both leave the
    // panel as it was.
    if (row < 0 || row >= grdRequest_->dataRows())
        return;
    // Every field comes from this row, an empty one too, and the doctor is
    // emptied before the look-up: the panel never mixes two patients.
    const std::array<std::pair<QWidget*, QString>, 8> fields{
        {{lblPatientName_, QStringLiteral("Patient Name")},
         {lblAdmNo_, QStringLiteral("Admission #")},
         {lblRoom_, QStringLiteral("Room")},
         {lblHospnum_, QStringLiteral("Hospital #")},
         {txtBdate_, QStringLiteral("Birthdate")},
         {lblAge_, QStringLiteral("Age")},
         {lblGender_, QStringLiteral("Sex")},
         {lblProcedure_, QStringLiteral("Item Description")}}};
    // The line edit keeps only the first 10 characters of its value, so a 19-character value shows
    // its first 10; the labels take the whole text.
    auto set = [](QWidget* field, const QString& text) {
        if (auto* box = qobject_cast<QLineEdit*>(field))
            box->setText(text.left(10));
        else
            static_cast<QLabel*>(field)->setText(text);
    };
    const ResultRow line = grdRequest_->rows().row(row);
    for (const auto& [field, column] : fields)
        set(field, line.text(column));
    lblDoctor_->clear();
    // A doctor ID of spaces only counts as empty.
    const QString doctorId = line.text(QStringLiteral("Doctor ID")).trimmed();
    if (doctorId.isEmpty())
        return; // nobody to look up: the whole list would open for every row
    try {
        // The name is built as "DR. " followed by first, middle and last names, each separated by
        // one space.
        if (const auto doctor = Pick::doctor(doctorId))
            lblDoctor_->setText(QStringLiteral("DR. ") + doctor->FirstName + u' ' + doctor->MiddleName +
                                u' ' + doctor->LastName);
    } catch (const DbError&) {
        // The look-up failed: the doctor stays empty rather than another patient's.
    }
}

bool frmRequestStatus::eventFilter(QObject* watched, QEvent* event) {
    // The key release is not consumed: the panel refreshes and the grid still handles the key.
    if (watched == grdRequest_ && (event->type() == QEvent::KeyRelease))
        showDetail(grdRequest_->currentDataRow());
    // Escape in the search box closes through closeScreen, the one path that gets past reject.
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeScreen();
        return true;
    }
    return Ui::Screen::eventFilter(watched, event);
}

// A reject that closeScreen has not allowed does nothing, so the screen stays open.
void frmRequestStatus::reject() {
    if (closing_)
        Ui::Screen::reject();
}

void frmRequestStatus::closeScreen() {
    // The flag stays set after this call, so any later reject also goes through.
    closing_ = true;
    Ui::Screen::reject();
}

} // namespace tavrix
