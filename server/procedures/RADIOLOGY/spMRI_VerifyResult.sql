-- RADIOLOGY..spMRI_VerifyResult
-- Verifies the stored result of a request: records who verified it and when,
-- and sets the request's status to 'Y' (verified). A request without a stored
-- result cannot be verified, nor one of a cancelled request, nor by a user
-- without the right to verify. The workstation sends the date only; verified
-- on the server's today, the time of day is kept too.
-- @RequestNum: request number
-- @VerifyByID: the verifying user's employee code
-- @VerifyDate: the verification date, MM/dd/yyyy
-- returns: nothing
SELECT raise_error('There is no stored result of request ' || @RequestNum || ' to verify.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum);
-- Only a user with the right to verify signs a result, and never one of a
-- cancelled request.
SELECT raise_error('User ' || @VerifyByID || ' may not verify results.')
WHERE NOT EXISTS (SELECT 1 FROM PASSWORD..tbPasswordMain
                  WHERE EmployeeID = @VerifyByID AND Active = 1 AND CanVerify = 1);
SELECT raise_error('Request ' || @RequestNum || ' is cancelled: its result cannot be verified.')
FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum AND Status = 'R';
UPDATE RADIOLOGY..tbMRIResult
SET VerifyByID = @VerifyByID,
    VerifyDate = CASE WHEN date(parse_date(@VerifyDate)) = date(getdate()) THEN getdate()
                      ELSE isnull(parse_date(@VerifyDate), getdate()) END
WHERE RequestNum = @RequestNum;
UPDATE RADIOLOGY..tbMRIRequest SET Status = 'Y' WHERE RequestNum = @RequestNum AND Status IN ('W', 'X');
