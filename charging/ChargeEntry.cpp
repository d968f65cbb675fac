#include "charging/ChargeEntry.h"

#include "charging/InChargePosting.h"
#include "data/DbError.h"
#include "data/StoredProcs.h"
#include "ui/BusyCursor.h"
#include "ui/ChargeGrid.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"

namespace tavrix::ChargeEntry {

std::optional<QString> postUnderNewSlip(const std::function<void(const QString&)>& post) {
    QString slip;
    std::optional<QString> failure;
    int number = 0;
    QString reason;
    {
        Ui::BusyCursor busy;
        try {
            slip = StoredProcs::NextChargeSlipNumber();
        } catch (const DbError& e) {
            failure =
                QStringLiteral("No charge slip number could be taken; nothing was saved.\n\n") + e.message();
            number = e.number();
            reason = e.message();
        }
        if (!failure) {
            const QString notSaved =
                QStringLiteral("Nothing of this slip was posted; the entries are still on the screen.");
            try {
                post(slip);
            } catch (const InChargePosting::Failure& f) {
                failure =
                    QStringLiteral(
                        "Charge slip %1 was not saved.\nLine %2 (%3 %4 %5) could not be posted:\n%6\n\n")
                        .arg(slip)
                        .arg(f.line.row)
                        .arg(f.line.department.trimmed(), f.line.code.trimmed(), f.line.name.trimmed(),
                             f.reason) +
                    notSaved;
                number = f.number();
                reason = f.reason;
            } catch (const DbError& e) {
                // Beginning or ending the slip's transaction.
                failure =
                    QStringLiteral("Charge slip %1 was not saved:\n%2\n\n").arg(slip, e.message()) + notSaved;
                number = e.number();
                reason = e.message();
            }
        }
    }
    if (failure) {
        Ui::ErrorLog::write(failure->section(u'\n', 0, 1), number, reason);
        Ui::message(*failure, Ui::appTitle(), Ui::Icon::Critical);
        return std::nullopt;
    }
    return slip;
}

bool mayClose(const Ui::ChargeGrid& grid) {
    if (grid.showsWardRequest())
        return true;
    bool typed = false;
    for (int r = 1; r <= grid.rowCount() && !typed; ++r)
        typed = !grid.text(r, grid.settings().codeColumn).trimmed().isEmpty();
    return !typed || Ui::ask(QStringLiteral("Abandon current entry?"), Ui::appTitle());
}

} // namespace tavrix::ChargeEntry
