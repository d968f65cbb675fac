/*
 * Lists the department's discharge notices and lets the clerk choose one admission. opening resets
 * IDNum and Valid and fills the list, one row per notice with a mark from icon for cleared or not.
 * A choice by Select, double-click or Enter stores the current row's admission number, sets Valid
 * and accepts. Close empties IDNum, clears Valid and rejects, so the opener should read IDNum only
 * when Valid is true.
 */
#include "cancellation/frmDischargeNotice.h"

#include "cancellation/CancellationStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The values match the order of the header labels, and the tooltip loop runs from Patient to
// NoticeTime through every column.
enum Column { Patient, Room, AdmNum, Nurse, NoticeTime };

} // namespace

// Draws on a 16 by 16 transparent pixmap. The circle is inset by one pixel so its antialiased edge
// is not cut, and the outline is a darker shade of the fill.
QIcon frmDischargeNotice::icon(bool cleared) {
    // A green tick for a cleared notice, an amber mark for one still to clear.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = cleared ? QColor(0x2e, 0x8b, 0x3e) : QColor(0xe0, 0x8a, 0x00);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (cleared) {
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5.5);
        // The tick is an open path; with a brush it would be filled shut, so the brush is dropped
        // before drawing it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        // A bar with a dot below it, in the same white pen, makes the amber mark.
        p.drawLine(QPointF(8, 4), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12));
    }
    return QIcon(pixmap);
}

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));

    lvwRequest_ = new QTreeWidget(this);
    lvwRequest_->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest_->setRootIsDecorated(false);
    lvwRequest_->setUniformRowHeights(true);
    lvwRequest_->setAllColumnsShowFocus(true);
    lvwRequest_->header()->setStretchLastSection(false);
    lvwRequest_->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                  QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    // A full name beside its mark and a notice time with its seconds show whole.
    lvwRequest_->setColumnWidth(Patient, Ui::twips(3450));
    lvwRequest_->setColumnWidth(Room, Ui::twips(1000));
    lvwRequest_->setColumnWidth(AdmNum, Ui::twips(1100));
    lvwRequest_->setColumnWidth(Nurse, Ui::twips(2400));
    lvwRequest_->setColumnWidth(NoticeTime, Ui::twips(2450));

    cmdSelect_ = Ui::Form::button(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    // The legend of the two marks, left of the commands.
    QHBoxLayout* footer = commandRow({cmdSelect_, cmdClose_});
    // at counts insert positions from the left, so the legend goes mark, caption, spacing for
    // Cleared and then Not Cleared, at positions 0 to 5, ahead of the buttons.
    int at = 0;
    for (bool cleared : {true, false}) {
        auto* mark = new QLabel(this);
        mark->setPixmap(icon(cleared).pixmap(16, 16));
        footer->insertWidget(at++, mark);
        footer->insertWidget(
            at++, new QLabel(cleared ? QStringLiteral("Cleared") : QStringLiteral("Not Cleared"), this));
        footer->insertSpacing(at++, 14);
    }

    QVBoxLayout* content = body(QStringLiteral("Discharge Notice"));
    content->addWidget(lvwRequest_, 1);
    content->addLayout(footer);
    // The width is the columns' total, 10400 twips converted, plus 44.
    resize(Ui::twips(3450 + 1000 + 1100 + 2400 + 2450) + 44, 380);

    connect(cmdSelect_, &QPushButton::clicked, this, &frmDischargeNotice::choose);
    connect(lvwRequest_, &QTreeWidget::itemDoubleClicked, this, &frmDischargeNotice::choose);
    lvwRequest_->installEventFilter(this); // Enter on a notice chooses it, as a double-click does
    connect(cmdClose_, &QPushButton::clicked, this, &frmDischargeNotice::closeWithoutChoice);
}

// The reset keeps a screen that opens again from carrying over the last choice.
void frmDischargeNotice::opening() {
    IDNum.clear();
    Valid = false;
    load();
}

bool frmDischargeNotice::eventFilter(QObject* watched, QEvent* event) {
    // Enter is consumed here, so it goes no further once it has chosen.
    if (watched == lvwRequest_ && Ui::isEnterPress(event)) {
        choose();
        return true;
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmDischargeNotice::load() {
    try {
        Ui::BusyCursor busy;
        const ResultSet rows = db().execute(CancellationStatements::dischargeNotices(session().RevenueID));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const ResultRow row = rows.row(r);
            auto* item = new QTreeWidgetItem(lvwRequest_);
            item->setText(Patient, row.text("PatientName"));
            item->setText(Room, row.text("RoomID"));
            item->setText(AdmNum, row.text("IDNum"));
            item->setText(Nurse, row.text("DischargeNurse"));
            item->setText(NoticeTime, ValueText::text(row.value("NoticeDate")));
            // A null ClearDate marks the notice as not cleared.
            item->setIcon(Patient, icon(!row.isNull("ClearDate")));
            for (int c = Patient; c <= NoticeTime; ++c)
                item->setToolTip(c, item->text(c)); // the whole name and time where the column cuts them
        }
        // The newest notice is chosen already, so Enter or "&Select" takes it at once.
        if (QTreeWidgetItem* first = lvwRequest_->topLevelItem(0))
            lvwRequest_->setCurrentItem(first);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The discharge notices could not be read."), e);
    }
}

void frmDischargeNotice::choose() {
    const QTreeWidgetItem* item = lvwRequest_->currentItem();
    // With no current item, or one not selected, the call does nothing, and neither IDNum nor
    // Valid changes.
    if (!item || !item->isSelected())
        return;
    IDNum = item->text(AdmNum);
    Valid = true;
    accept();
}

// Both results are cleared before rejecting, so a closed screen never passes on an admission
// number.
void frmDischargeNotice::closeWithoutChoice() {
    IDNum.clear();
    Valid = false;
    reject();
}

} // namespace tavrix
