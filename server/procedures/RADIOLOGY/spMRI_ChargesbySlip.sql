-- RADIOLOGY..spMRI_ChargesbySlip
-- Prepares a duplicate of a charge slip: replaces the user's rows in the
-- charge slip dump with the slip's lines in the department ("MI": the four
-- MRI departments), cancelled lines left out, in the printed order. Quantities
-- are written as whole numbers where they are whole, prices and amounts "0.00".
-- @RefNum: the charge slip number
-- @UserID: employee code of the user who prints
-- @RevenueID: the department
-- returns: nothing
SELECT raise_error('The charge slip dump needs the user who prints.') WHERE trim(@UserID) = '';
DELETE FROM REPORTS..tbChargeSlip WHERE UserID = trim(@UserID);
INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID, Description, Quantity, UnitPrice, Amount, Remarks, RefNum, RevenueID, TransDate)
SELECT trim(@UserID), q.ItemID, isnull(q.Description, ''),
       CASE WHEN q.Quantity = CAST(q.Quantity AS INTEGER) THEN CAST(CAST(q.Quantity AS INTEGER) AS TEXT)
            ELSE CAST(q.Quantity AS TEXT) END,
       printf('%.2f', CASE WHEN q.Quantity <> 0 THEN q.Amount / q.Quantity ELSE q.Amount END),
       printf('%.2f', q.Amount), '', q.RefNum, q.RevenueID, q.TransDate
FROM RADIOLOGY..tbMRIRequest q
WHERE q.RefNum = trim(@RefNum)
  AND (q.RevenueID = @RevenueID OR (@RevenueID = 'MI' AND q.RevenueID IN ('MD', 'MS', 'MZ')))
  AND q.Status <> 'R'
ORDER BY CASE q.RevenueID WHEN 'MI' THEN 1 WHEN 'MD' THEN 2 WHEN 'MS' THEN 3 ELSE 4 END, q.RequestNum;
