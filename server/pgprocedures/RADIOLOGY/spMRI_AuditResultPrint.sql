-- RADIOLOGY..spMRI_AuditResultPrint
-- The department server's own form: the trail is written only with the
-- owner's rights, in tavrix_audit_result_print. Same arguments and effect as
-- the embedded server's.
-- @RequestNum: the request
-- @How = 'printed': printed, or previewed for printing
-- returns: Recorded (1 when the event was recorded, 0 for an unverified or unknown result)
SELECT tavrix_audit_result_print(@RequestNum, @How) AS Recorded;
