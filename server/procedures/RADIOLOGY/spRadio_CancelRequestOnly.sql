-- RADIOLOGY..spRadio_CancelRequestOnly
-- Cancels the request line of a supply or medicine, after its stock has been
-- returned through the stock card: the line becomes cancelled (R) and its
-- reversal (the line's own quantity and amount, negated) is posted to the
-- bill. The call names no user: the cancellation is recorded under the user
-- of the stock return just posted for the line, when there is one. A line
-- that does not exist or is cancelled already is refused, so nothing is
-- reversed twice (and the stock return before it is undone with the refusal).
-- @RevenueID: the department that charges (MI)
-- @RequestNum: the line's request number
-- returns: RequestNum, Status
SELECT raise_error('Request ' || @RequestNum || ' is not on file.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum);
-- A department cancels only its own lines: those of its own code and, for
-- MRI, of the departments in its legend (readers' fees, supplies, medicines).
SELECT raise_error('Request ' || @RequestNum || ' belongs to department ' || RevenueID || ', not to '
                   || @RevenueID || ': it is not cancelled here.')
FROM RADIOLOGY..tbMRIRequest
WHERE RequestNum = @RequestNum AND RevenueID <> @RevenueID
  AND NOT (@RevenueID = 'MI' AND RevenueID IN (SELECT c.RevenueID FROM BUILD_FILE..tbCoRevenueCode c WHERE c.MRIActive = 'Y'));
SELECT raise_error('Request ' || @RequestNum || ' (' || ItemID || ') of charge slip ' || RefNum
                   || ' is already cancelled.')
FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum AND Status = 'R';
INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,
                                       RefNum, RequestNum, TransDate, UserID)
SELECT r.PatientType, r.IDNum, r.HospNum, r.RevenueID, r.ItemID, r.Description, -r.Quantity, -r.Amount, r.RefNum,
       r.RequestNum, getdate(),
       (SELECT s.UserID FROM BUILD_FILE..tbInvStockCard s
        WHERE s.RefNum = r.RefNum AND s.ItemID = r.ItemID AND s.Quantity < 0
        ORDER BY s.CardID DESC LIMIT 1)
FROM RADIOLOGY..tbMRIRequest r
WHERE r.RequestNum = @RequestNum;
UPDATE RADIOLOGY..tbMRIRequest
SET Status = 'R', CancelDate = getdate(),
    CancelledBy = (SELECT c.UserID FROM BILLING..tbPatientCharges c
                   WHERE c.RequestNum = @RequestNum ORDER BY c.ChargeID DESC LIMIT 1)
WHERE RequestNum = @RequestNum;
SELECT RequestNum, Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum;
