/*
 * Runs the look-ups behind Enter in the charge grid and writes what they find into the row's
 * cells, using the grid settings' column indices. lookUp dispatches on the column first. The
 * department column validates a revenue code. The code column chooses by the row's department: the
 * screen's own revenueId means an exam, "MD" means a reader's fee, and any other department with a
 * location means a stock item. Settings carry what differs between screens, such as the rate
 * function, the fee entry mode and the price choice. Sources carry the department and the stock
 * components that supply uses.
 */
#include "charging/ChargeLookup.h"

#include "charging/clsRadioRevenueCode.h"
#include "charging/frmPF.h"
#include "data/DbError.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/DrugInfo.h"
#include "data/components/Pick.h"
#include "data/components/SuppliesList.h"
#include "ui/ChargeGrid.h"
#include "ui/ErrorLog.h"

namespace tavrix {

ChargeLookup::ChargeLookup(Ui::ChargeGrid& grid, Sources sources, Settings settings)
    : grid_(grid), sources_(std::move(sources)), settings_(std::move(settings)) {}

// Lowercases everything, then uppercases each letter at the start or after whitespace. "CT SCAN
// head" gives "Ct Scan Head". "(x-ray" gives "(x-ray", because '(' clears start and is not a
// letter.
QString ChargeLookup::properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (auto& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

void ChargeLookup::lookUp(int row, int column, const QString& typed) {
    const auto& s = grid_.settings();
    try {
        if (column == s.departmentColumn) {
            department(row, typed);
            return;
        }
        // Columns other than the department and code columns never start a look-up.
        if (column != s.codeColumn)
            return;
        const QString dept = grid_.text(row, s.departmentColumn).trimmed();
        // The department text is trimmed and compared without case, so " mri" still matches a
        // revenueId of "MRI".
        if (dept.compare(sources_.revenueId, Qt::CaseInsensitive) == 0) {
            if (!exam(row, typed))
                Ui::message(QStringLiteral("Invalid Code"), Ui::appTitle());
        } else if (dept.compare(QLatin1String("MD"), Qt::CaseInsensitive) == 0) {
            if (!readerFee(row, typed))
                Ui::message(QStringLiteral("Invalid Code."), Ui::appTitle(), Ui::Icon::Warning);
        } else if (s.locationColumn > 0 && !grid_.text(row, s.locationColumn).trimmed().isEmpty()) {
            supply(row, typed);
        }
    } catch (const DbError& e) {
        // Catches DbError from department, readerFee and supply. exam handles its own search
        // failure, but a failure from the already-charged warning reaches this handler.
        Ui::reportError(QStringLiteral("The look-up could not be completed."), e);
    }
}

bool ChargeLookup::department(int row, const QString& typed) {
    auto& code = clsRadioRevenueCode::instance();
    // An invalid code leaves the row untouched. lookUp ignores this false, so no message is shown.
    if (!code.Validate(typed))
        return false;
    const auto& s = grid_.settings();
    // The location written here is what later routes this row's code look-up to supply.
    grid_.setText(row, s.departmentColumn, code.RevenueID);
    grid_.setText(row, s.nameColumn, code.Revenue);
    grid_.setText(row, s.locationColumn, code.LocationID);
    grid_.setText(row, s.inventoryCodeColumn, code.InventoryCode);
    grid_.moveOn();
    return true;
}

bool ChargeLookup::exam(int row, const QString& typed) {
    const auto& s = grid_.settings();
    std::optional<Pick::RevenueItem> found;
    try {
        // A search failure is logged and may show its own message. exam then returns false, so
        // lookUp also says "Invalid Code".
        found = Pick::revenueItem(grid_.text(row, s.departmentColumn).trimmed(), typed);
    } catch (const DbError& e) {
        Ui::ErrorLog::write(QStringLiteral("Looking up the exam"), e.number(), e.message());
        if (settings_.searchFailureMessage)
            Ui::message(e.message(), Ui::appTitle(), settings_.searchFailureIcon);
        return false;
    }
    if (!found)
        return false;

    const OtherRevenueRecord item = found->item;
    // With no rate function, every exam is priced 0.
    const double rate = settings_.rate ? settings_.rate(item, found->exam) : 0;
    // Only Fixrate "N" opens the rate. Any other value, including empty, marks it fixed.
    const QString canEdit = item.Fixrate == QLatin1String("N") ? s.rateFlagOpen : s.rateFlagFixed;

    // The same exam twice on one slip is refused, however its code was typed.
    if (grid_.findCode(item.ResultCode, row) != 0) {
        Ui::message(QStringLiteral("Exam already selected."), QStringLiteral("Assessment"),
                    Ui::Icon::Warning);
        grid_.hideEditor();
        grid_.setText(row, s.codeColumn, QString());
        grid_.enterCell(row, s.codeColumn);
        return false;
    }

    grid_.setText(row, s.codeColumn, item.ResultCode);
    grid_.setText(row, s.nameColumn, item.OtherRevenue);
    if (settings_.warnIfAlreadyCharged) {
        // Without a patientKey function, the warning query gets an empty key.
        const QString warning =
            StoredProcs::WarnIfAlreadyCharged(settings_.patientKey ? settings_.patientKey() : QString(),
                                              sources_.revenueId, item.ResultCode, item.OtherRevenue);
        if (!warning.isEmpty())
            Ui::message(warning, QStringLiteral("WARNING!"), Ui::Icon::Information);
    }
    grid_.setText(row, s.regularPriceColumn, ValueText::amount(rate));
    // The portable price is the rate plus 100, so a rate of 1500 gives a portable price of 1600.
    grid_.setText(row, s.portablePriceColumn, ValueText::amount(rate + 100));
    grid_.setText(row, s.priceColumn, ValueText::amount(rate));
    grid_.setText(row, s.rateFlagColumn, canEdit);
    grid_.setText(row, s.classificationColumn, QString());
    grid_.moveOn();
    return true;
}

bool ChargeLookup::readerFee(int row, const QString& typed) {
    // When no doctor is picked, lookUp shows "Invalid Code." and the row is left as it was.
    const std::optional<DoctorRecord> picked = Pick::doctor(typed);
    if (!picked)
        return false;
    const auto& s = grid_.settings();
    const DoctorRecord doctor = *picked;
    grid_.setText(row, s.codeColumn, doctor.ResultCode);
    grid_.setText(row, s.nameColumn,
                  settings_.feeNamePrefix + doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
    grid_.setText(row, s.quantityColumn, settings_.feeQuantityOne ? QStringLiteral("1") : QString());
    grid_.setText(row, s.priceColumn, QString());
    // In AmountCell mode the cursor stays on this row's amount cell instead of moving on.
    if (settings_.feeEntry == FeeEntry::AmountCell) {
        grid_.hideEditor();
        grid_.enterCell(row, s.amountColumn, true);
        return true;
    }
    // The amount is cleared before the fee box opens, so a box left without a valid fee leaves it
    // empty. The cursor moves on either way.
    grid_.setText(row, s.amountColumn, QString());
    frmPF fee(grid_.window());
    Ui::runModal(fee);
    if (fee.Valid)
        grid_.setText(row, s.amountColumn, fee.Fee);
    grid_.moveOn();
    return true;
}

bool ChargeLookup::supply(int row, const QString& typed) {
    const auto& s = grid_.settings();
    const QString location = grid_.text(row, s.locationColumn).trimmed();
    // suppliesList and drugInfo are dereferenced without a check, so supply needs both to be set
    // in Sources.
    SuppliesList& list = *sources_.suppliesList;
    // The list title comes from the name cell, which department() filled with the revenue name.
    list.ListTitle = properCase(grid_.text(row, s.nameColumn));
    list.DrugsORCSR = false;
    // Numeric text is taken as the item code itself. Any other text opens the supply list to pick
    // from, restricted to this location.
    const QString itemCode =
        ValueText::isNumeric(typed) ? typed.trimmed() : list.ShowList(typed, true, location);
    Drug& drug = sources_.drugInfo->drug();
    // A code not found at this location leaves the row unchanged.
    if (!drug.SearchDrug(itemCode, location)) {
        Ui::message(QStringLiteral("Supply not found on file."), Ui::appTitle(), Ui::Icon::Information);
        return false;
    }
    grid_.setText(row, s.codeColumn, itemCode);
    grid_.setText(row, s.nameColumn, drug.DrugName);
    // supplyPriceInNow is asked at every look-up when set, so a change in patient type applies to
    // the next supply.
    const bool priceIn = settings_.supplyPriceInNow ? settings_.supplyPriceInNow() : settings_.supplyPriceIn;
    grid_.setText(row, s.priceColumn,
                  ValueText::amount(priceIn ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut));
    grid_.moveOn();
    return true;
}

} // namespace tavrix
