-- RADIOLOGY..spMRI_InCancellation
-- Cancels one examination line of an admission's charge slip: the line
-- becomes cancelled (R) with who and when, and its reversal (the line's own
-- quantity and amount, negated) is posted to the bill, so the slip nets to
-- zero whatever amount the screen shows. A line that is not on that slip for
-- that admission and exam, or that is cancelled already, is refused: nothing
-- is reversed twice.
-- @RequestNum: the line's request number
-- @IDNum: admission number
-- @ItemID: exam code
-- @Amount: the line's amount as shown (the stored amount is reversed)
-- @RefNum: charge slip number
-- @UserID: employee code of the clerk who cancels
-- returns: RequestNum, Status
SELECT raise_error('Request ' || @RequestNum || ' (' || @ItemID || ') is not on charge slip ' || trim(@RefNum)
                   || ' of ' || trim(@IDNum) || '.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest
                  WHERE RequestNum = @RequestNum AND RefNum = trim(@RefNum) AND IDNum = trim(@IDNum)
                    AND ItemID = @ItemID);
SELECT raise_error('Request ' || @RequestNum || ' (' || @ItemID || ') of charge slip ' || trim(@RefNum)
                   || ' is already cancelled.')
FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum AND Status = 'R';
INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,
                                       DoctorID, RefNum, RequestNum, TransDate, UserID)
SELECT PatientType, IDNum, HospNum, RevenueID, ItemID, Description, -Quantity, -Amount,
       CASE WHEN RevenueID = 'MD' THEN ItemID END, RefNum, RequestNum, getdate(), @UserID
FROM RADIOLOGY..tbMRIRequest
WHERE RequestNum = @RequestNum;
UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R', CancelledBy = @UserID, CancelDate = getdate()
WHERE RequestNum = @RequestNum;
SELECT RequestNum, Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum;
