/*
 * Holds what the charge-entry screens share around their grid: posting a slip under a freshly
 * taken number, deciding whether the screen may close, reading a ward's pending requests into the
 * grid, turning grid rows into posting lines, checking them against the charge limits and
 * totalling them. postingLine() builds the lines that withinLimits() and totalOf() read, and both
 * skip lines without a code the same way. postUnderNewSlip() takes the slip number first and runs
 * the posting with it only when one was taken. Any error becomes a report shown after the busy
 * pointer is gone. The remaining functions build the total box, the legend title and the patient
 * panel rows.
 */
#include "charging/ChargeEntry.h"

#include "charging/ChargingStatements.h"
#include "charging/InChargePosting.h"
#include "data/ChargeLimits.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "ui/BusyCursor.h"
#include "ui/ChargeGrid.h"
#include "ui/Form.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tavrix::ChargeEntry {

// report is set by whichever step failed; when it stays empty, the slip was posted.
std::optional<QString> postUnderNewSlip(const std::function<void(const QString&)>& post) {
    QString slip;
    // Told after the slip's transaction has ended: nobody waits on a clerk reading it.
    std::function<void()> report;
    {
        // The busy pointer lives only inside this block, so it is gone before any message is
        // shown.
        Ui::BusyCursor busy;
        const QString notSaved =
            QStringLiteral("Nothing of this slip was posted; the entries are still on the screen.");
        try {
            slip = StoredProcs::NextChargeSlipNumber();
        } catch (const DbError& e) {
            report = [e] {
                Ui::reportError(QStringLiteral("No charge slip number could be taken; nothing was saved."),
                                e);
            };
        }
        // post runs only when a slip number was taken.
        if (!report) {
            try {
                post(slip);
            } catch (const LineFailure& f) {
                report = [f, slip, notSaved] {
                    Ui::reportLineFailure(QStringLiteral("Charge slip %1 was not saved.").arg(slip), f,
                                          QStringLiteral("posted"), notSaved);
                };
            } catch (const DbError& e) {
                // Beginning or ending the slip's transaction.
                report = [e, slip, notSaved] {
                    Ui::reportError(QStringLiteral("Charge slip %1 was not saved. ").arg(slip) + notSaved, e);
                };
            }
        }
    }
    // Every failure ends here with no slip number returned, even when one was taken.
    if (report) {
        report();
        return std::nullopt;
    }
    return slip;
}

// A grid showing a ward's request closes without a question. Otherwise the rows are read from 1 to
// rowCount(), stopping at the first one with a code; with none, nothing would be lost.
bool mayClose(const Ui::ChargeGrid& grid) {
    if (grid.showsWardRequest())
        return true;
    bool typed = false;
    for (int r = 1; r <= grid.rowCount() && !typed; ++r)
        typed = !grid.text(r, grid.settings().codeColumn).trimmed().isEmpty();
    // The question opens on No, so a stray Enter keeps the entry.
    return !typed || Ui::ask(QStringLiteral("Abandon current entry?"), Ui::appTitle(), Ui::Answer::No);
}

void showWardRequests(Connection& db, Ui::ChargeGrid& grid, const QString& idNum, const QString& failure) {
    try {
        const ResultSet requests = db.execute(ChargingStatements::nurseRequests(idNum));
        // An empty result leaves the grid as it was. A read error is reported here and not thrown.
        if (!requests.isEmpty())
            grid.showResult(requests);
    } catch (const DbError& e) {
        Ui::reportError(failure, e);
    }
}

InChargePosting::Line postingLine(int row, const Ui::ChargeLine& g, const QString& requestRef) {
    InChargePosting::Line l;
    l.row = row;
    l.department = g.department;
    l.code = g.code;
    l.name = g.name;
    l.quantity = g.quantity;
    // The grid's amount text is cut to its leading number and rewritten in ValueText's amount
    // form.
    l.amount = ValueText::amount(ValueText::leadingNumber(g.amount));
    l.requestRef = requestRef;
    l.location = g.location;
    l.inventoryCode = g.inventoryCode;
    return l;
}

bool withinLimits(Ui::ChargeGrid& grid, const QList<InChargePosting::Line>& lines) {
    QList<ChargeLimits::Line> checked;
    // Lines without a code are blank grid rows and are not checked.
    for (const auto& line : lines)
        if (!line.code.trimmed().isEmpty())
            checked.append({line.row, line.code, ValueText::leadingNumber(line.quantity),
                            ValueText::leadingNumber(line.amount)});
    const auto refused = ChargeLimits::refusal(checked);
    if (!refused)
        return true;
    Ui::message(refused->message, Ui::appTitle(), Ui::Icon::Warning);
    // An amount typed by hand (a fee) is entered again to be corrected. A quantity
    // is left as typed, on view: entering its cell would start it at 1 again.
    const auto& s = grid.settings();
    // The amount cell is entered again only when the refusal names a row, concerns the amount, the
    // row has no price (a typed fee), and the cell can be edited.
    if (refused->row > 0 && !refused->quantity &&
        grid.text(refused->row, s.priceColumn).trimmed().isEmpty() && grid.isEnabled() &&
        grid.isEditable(refused->row, s.amountColumn))
        grid.enterCell(refused->row, s.amountColumn);
    return false;
}

// Lines without a code are left out, as in withinLimits(), so the total matches what is checked.
QString totalOf(const QList<InChargePosting::Line>& lines) {
    double total = 0;
    for (const auto& line : lines)
        if (!line.code.trimmed().isEmpty())
            total += ValueText::leadingNumber(line.amount);
    return ValueText::amount(total);
}

// total is an out-parameter: the caller receives the box it writes later totals into.
QHBoxLayout* totalRow(QWidget* parent, QLineEdit*& total) {
    total = Ui::Form::shownBox(QStringLiteral("txtTotal"), parent);
    total->setText(QStringLiteral("0.00"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setMaximumWidth(150);
    QFont totalFont = total->font();
    totalFont.setBold(true);
    // The total and its label share this font, bold and 1.2 times the normal size.
    totalFont.setPointSizeF(totalFont.pointSizeF() * 1.2);
    total->setFont(totalFont);
    auto* totalLabel = new QLabel(QStringLiteral("Total:"), parent);
    totalLabel->setFont(totalFont);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(totalLabel);
    row->addWidget(total);
    return row;
}

QLabel* legendTitle(QWidget* parent) {
    auto* legendTitle = new QLabel(QStringLiteral("Dept. Codes : "), parent);
    legendTitle->setObjectName(QStringLiteral("lblDeptCodes"));
    QFont bold = legendTitle->font();
    bold.setBold(true);
    legendTitle->setFont(bold);
    return legendTitle;
}

QHBoxLayout* patientTopRow(Ui::PatientPanel& patient) {
    auto* top = new QHBoxLayout;
    top->addWidget(patient.names(), 2);
    top->addWidget(patient.hospital(), 3);
    return top;
}

QHBoxLayout* patientMiddleRow(Ui::PatientPanel& patient) {
    auto* middle = new QHBoxLayout;
    middle->addWidget(patient.civilStatus());
    middle->addWidget(patient.sex());
    middle->addWidget(patient.birth(), 1);
    middle->addWidget(patient.address(), 2);
    return middle;
}

} // namespace tavrix::ChargeEntry
