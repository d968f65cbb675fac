-- RADIOLOGY..spMRI_AuditResultPrint
-- Records in the audit trail that a verified result was printed (or shown for
-- printing), so that the trail tells which text left the department after it
-- was signed. An unverified or unknown result records nothing.
-- @RequestNum: the request
-- @How = 'printed': printed, or previewed for printing
-- returns: Recorded (1 when the event was recorded, 0 for an unverified or unknown result)
INSERT INTO RADIOLOGY..vwMRIAuditAppend (EventKind, RecordNum, IDNum, Before, After)
SELECT 'Result printed after verification', r.RequestNum, isnull(r.IDNum, ''), '',
       CASE WHEN @How = 'previewed' THEN 'Previewed for printing' ELSE 'Printed' END
       || ', verified by ' || r.VerifyByID || ' on ' || isnull(r.VerifyDate, '')
FROM RADIOLOGY..tbMRIResult r
WHERE r.RequestNum = @RequestNum AND isnull(r.VerifyByID, '') <> '';
SELECT count(*) AS Recorded FROM RADIOLOGY..tbMRIResult
WHERE RequestNum = @RequestNum AND isnull(VerifyByID, '') <> '';
