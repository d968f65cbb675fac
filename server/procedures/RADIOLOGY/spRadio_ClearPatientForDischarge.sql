-- RADIOLOGY..spRadio_ClearPatientForDischarge
-- Records the department's clearance of a patient for discharge: who, when
-- and the remarks (stored as sent, backquotes for apostrophes). An admission
-- without a discharge notice (an empty number included), or one the
-- department has cleared already, is refused.
-- @IDNum: admission number
-- @RevenueID: the department
-- @UserID: employee code of the clerk
-- @ClearRemarks: the clearing remarks
-- returns: IDNum, RevenueID, UserID, ClearDate
SELECT raise_error(CASE WHEN trim(@IDNum) = '' THEN 'No admission number was given: there is no discharge notice to clear.'
                        ELSE 'There is no discharge notice for admission ' || trim(@IDNum) || ' to clear.' END)
WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbDischargeNotice WHERE IDNum = trim(@IDNum));
SELECT raise_error('Admission ' || IDNum || ' was already cleared for discharge on '
                   || coalesce(tsql_convert('varchar(20)', ClearDate, 100), '?') || ' by ' || coalesce(UserID, '') || '.')
FROM RADIOLOGY..tbDischargeClearance WHERE IDNum = trim(@IDNum) AND RevenueID = @RevenueID;
INSERT INTO RADIOLOGY..tbDischargeClearance (IDNum, RevenueID, UserID, ClearDate, ClearRemarks)
VALUES (trim(@IDNum), @RevenueID, @UserID, getdate(), @ClearRemarks);
SELECT IDNum, RevenueID, UserID, ClearDate FROM RADIOLOGY..tbDischargeClearance
WHERE IDNum = trim(@IDNum) AND RevenueID = @RevenueID;
