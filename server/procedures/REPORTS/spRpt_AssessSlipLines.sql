-- REPORTS..spRpt_AssessSlipLines
-- The lines a user last dumped for a slip (REPORTS..spGlobal_DumpChargeSlip),
-- in the order they were dumped, with numbers read from the dumped texts. A
-- line dumped without a unit price (a reader's fee) is priced at its amount
-- over its quantity.
-- @UserID: employee code of the user printing
-- returns: ItemID, Description, Quantity, UnitPrice, Amount
SELECT coalesce(ItemID, '') AS ItemID, coalesce(Description, '') AS Description,
       CASE WHEN is_numeric(Quantity) = 1 THEN CAST(Quantity AS REAL) END AS Quantity,
       CASE WHEN is_numeric(UnitPrice) = 1 THEN CAST(UnitPrice AS REAL)
            WHEN is_numeric(Amount) = 1 AND is_numeric(Quantity) = 1 AND CAST(Quantity AS REAL) <> 0
                THEN CAST(Amount AS REAL) / CAST(Quantity AS REAL)
            WHEN is_numeric(Amount) = 1 THEN CAST(Amount AS REAL) END AS UnitPrice,
       CASE WHEN is_numeric(Amount) = 1 THEN CAST(Amount AS REAL) END AS Amount
FROM REPORTS..tbChargeSlip
WHERE UserID = trim(@UserID)
ORDER BY LineID;
