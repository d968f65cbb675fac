-- RADIOLOGY..spRadio_CashList
-- The cash receipts the MRI department still has to take up: one row per
-- paid MRI examination line not yet made into a request, the newest receipt
-- first, its lines in receipt order. The search text matches the start of the
-- OR number or of the patient's last name (any letter case; a backquote
-- counts as an apostrophe; '' lists all).
-- @PatientType: '4', cash patients, as the screen sends it
-- @Search: the start of the OR number or of the last name
-- returns: ORNumber, PatientName, ItemID, Description, Amount, HospNum
SELECT r.ORNumber, m.LastName || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') AS PatientName,
       d.ItemID, coalesce(d.Description, '') AS Description, d.Amount, r.HospNum
FROM BILLING..tbCashReceiptDetail d
JOIN BILLING..tbCashReceipt r ON r.ORNumber = d.ORNumber
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE d.Served = 0 AND d.RevenueID = 'MI'
  AND (trim(@Search) = ''
       OR (r.ORNumber >= replace(trim(@Search), '`', '''') AND r.ORNumber < replace(trim(@Search), '`', '''') || char(1114111))
       OR (m.LastName >= replace(trim(@Search), '`', '''') AND m.LastName < replace(trim(@Search), '`', '''') || char(1114111)))
ORDER BY r.PaidDate DESC, r.ORNumber DESC, d.LineNo;
