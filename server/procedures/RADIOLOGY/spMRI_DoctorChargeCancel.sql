-- RADIOLOGY..spMRI_DoctorChargeCancel
-- Cancels a reader's fee of a charge slip: the slip's first fee line of that
-- reader for that admission or registration that is not cancelled yet becomes
-- cancelled (R) with who and when, and its reversal (the line's own amount,
-- negated) is posted to the bill with the reader as the charge's doctor. When
-- the slip holds no such fee still to cancel, the call is refused: nothing is
-- reversed twice.
-- @PatientType: I for an admission, O for an out-patient registration
-- @RefNum: charge slip number
-- @IDNum: admission number or OPD number
-- @DoctorID: the reader's doctor code
-- @Amount: the fee negated, "-0.00" (the stored fee is reversed)
-- @UserID: employee code of the clerk who cancels
-- returns: nothing
SELECT raise_error('The reader''s fee of ' || @DoctorID || ' on charge slip ' || trim(@RefNum) || ' of '
                   || trim(@IDNum) || CASE WHEN EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest
                                                       WHERE RefNum = trim(@RefNum) AND IDNum = trim(@IDNum)
                                                         AND RevenueID = 'MD' AND ItemID = @DoctorID)
                                         THEN ' is already cancelled.' ELSE ' is not on the slip.' END)
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest
                  WHERE RefNum = trim(@RefNum) AND IDNum = trim(@IDNum) AND RevenueID = 'MD'
                    AND ItemID = @DoctorID AND Status <> 'R');
INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,
                                       DoctorID, RefNum, RequestNum, TransDate, UserID)
SELECT PatientType, IDNum, HospNum, RevenueID, ItemID, Description, -Quantity, -Amount, ItemID, RefNum, RequestNum,
       getdate(), @UserID
FROM RADIOLOGY..tbMRIRequest
WHERE RequestNum = (SELECT min(RequestNum) FROM RADIOLOGY..tbMRIRequest
                    WHERE RefNum = trim(@RefNum) AND IDNum = trim(@IDNum) AND RevenueID = 'MD'
                      AND ItemID = @DoctorID AND Status <> 'R');
UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R', CancelledBy = @UserID, CancelDate = getdate()
WHERE RequestNum = (SELECT min(RequestNum) FROM RADIOLOGY..tbMRIRequest
                    WHERE RefNum = trim(@RefNum) AND IDNum = trim(@IDNum) AND RevenueID = 'MD'
                      AND ItemID = @DoctorID AND Status <> 'R');
