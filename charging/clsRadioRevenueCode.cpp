/*
 * Resolves a typed revenue code for the session's revenue department into the shared instance's
 * public fields. An exact single match fills them at once. Otherwise a count decides between a
 * "does not exist" warning and a search dialog. When the clerk picks a code in that dialog, it is
 * read again and filled. Every query runs on the session's connection.
 */
#include "charging/clsRadioRevenueCode.h"

#include "charging/ChargingStatements.h"
#include "charging/frmSearch.h"
#include "data/Connection.h"
#include "data/SessionContext.h"
#include "ui/Prompts.h"

namespace tavrix {

clsRadioRevenueCode& clsRadioRevenueCode::instance() {
    // One instance for the program, made on first use; every caller sees the fields of the last
    // code that was validated.
    static clsRadioRevenueCode shared;
    return shared;
}

bool clsRadioRevenueCode::Validate(const QString& criteria) {
    auto& session = SessionContext::instance();
    Connection& db = session.connection();
    const ResultSet exact = db.execute(ChargingStatements::revenueCode(session.RevenueID, criteria));
    // Several rows are not an exact match either, so they go on to the count and the search just
    // as no rows do.
    if (exact.rowCount() == 1) {
        fill(exact.first());
        return true;
    }
    const ResultSet count = db.execute(ChargingStatements::revenueCodeCount(session.RevenueID, criteria));
    // A missing count row is treated the same as a count of zero.
    if (count.isEmpty() || count.first().integer(QStringLiteral("RecCount")) == 0) {
        Ui::message(QStringLiteral("Item does not exists."), Ui::appTitle(), Ui::Icon::Warning);
        return false;
    }
    frmSearch search;
    search.SearchCaption = QStringLiteral("Revenue Codes");
    search.Criteria = criteria;
    search.Query = ChargingStatements::revenueCodeList(session.RevenueID);
    Ui::runModal(search);
    // Closing the search without a choice leaves the fields as they were and returns false.
    if (!search.Valid)
        return false;
    // The chosen code is fetched with the same exact query used at the start, and its first row
    // fills the fields.
    fill(db.execute(ChargingStatements::revenueCode(session.RevenueID, search.ResultCode)).first());
    return true;
}

void clsRadioRevenueCode::fill(const ResultRow& row) {
    RevenueID = row.text(QStringLiteral("RevenueID"));
    Revenue = row.text(QStringLiteral("Revenue"));
    WithItems = row.text(QStringLiteral("WithItems"));
    AccountCode = row.text(QStringLiteral("AccountCode"));
    GroupCode = row.text(QStringLiteral("GroupCode"));
    SearchInventory = row.flag(QStringLiteral("SearchInventory"));
    LocationID = row.text(QStringLiteral("LocationID"));
    CashCommunication = row.flag(QStringLiteral("CashCommunication"));
    InventoryCode = row.text(QStringLiteral("InvCode"));
}

} // namespace tavrix
