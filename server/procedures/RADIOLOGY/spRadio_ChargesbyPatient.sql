-- RADIOLOGY..spRadio_ChargesbyPatient
-- Every charge line of an admission or out-patient registration in a
-- department, oldest first, for the charge slip duplicate. "MI" stands for
-- the four MRI departments (examinations, readers' fees, supplies, medicines).
-- Cancelled lines are left out: they are not on the patient's bill.
-- @RevenueID: the department
-- @IDNum: admission or OPD number
-- returns: RefNum, TransDate, ItemID, Description, Quantity, Amount, UserID
SELECT RefNum, TransDate, ItemID, Description, Quantity, Amount, isnull(UserID, '') AS UserID
FROM RADIOLOGY..tbMRIRequest
WHERE IDNum = trim(@IDNum)
  AND (RevenueID = @RevenueID OR (@RevenueID = 'MI' AND RevenueID IN ('MD', 'MS', 'MZ')))
  AND Status <> 'R'
ORDER BY TransDate, RefNum, RequestNum;
