-- RADIOLOGY..spMRI_CashUpdate
-- Marks the lines of a paid receipt with this item and department as taken up
-- by the department, with the time, so the receipt leaves the cash list. A
-- line already taken up keeps its time; no such line (an empty grid row)
-- changes nothing. The request entry screen spells it spmrI_CashUpdate:
-- procedure names are found in any letter case.
-- @ORNumber: the OR number
-- @ItemID: the line's item code
-- @RevenueID: the line's department
-- returns: nothing
UPDATE BILLING..tbCashReceiptDetail
SET Served = 1, ServedDate = getdate()
WHERE ORNumber = trim(@ORNumber) AND ItemID = trim(@ItemID) AND RevenueID = trim(@RevenueID) AND Served = 0;
