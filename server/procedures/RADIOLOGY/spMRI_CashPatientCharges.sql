-- RADIOLOGY..spMRI_CashPatientCharges
-- Every line of a paid receipt, in receipt order, taken up or not.
-- @ORNumber: the OR number
-- returns: RevenueID, ItemID, Description, Price, Quantity, Amount
SELECT RevenueID, ItemID, coalesce(Description, '') AS Description, Price, Quantity, Amount
FROM BILLING..tbCashReceiptDetail
WHERE ORNumber = trim(@ORNumber)
ORDER BY LineNo;
