-- RADIOLOGY..spAssess_Revoke
-- Revokes one line of an unpaid assessment: it stays on file, marked R with
-- the time, and the cashier no longer collects it. Refused when the line is
-- not on file, and when the cashier has already collected the assessment
-- (an OR number on any of its lines): a paid assessment cannot be undone here,
-- and when the line is revoked already (saying when and by whom). Who revokes
-- is recorded by RADIOLOGY..spAssess_RecordRevoker in the same transaction.
-- @TransNum: the line's key (the status list's first column)
-- @RefNum: the assessment number
-- @RevenueID: the line's department (the status list's eighth column)
-- returns: nothing
-- when: NOT EXISTS (SELECT 1 FROM BILLING..tbCashAssessment WHERE TransNum = trim(@TransNum) AND RefNum = trim(@RefNum) AND RevenueID = trim(@RevenueID))
SELECT raise_error('Line ' || trim(@TransNum) || ' of assessment ' || trim(@RefNum) || ' is not on file.');
-- when: EXISTS (SELECT 1 FROM BILLING..tbCashAssessment WHERE RefNum = trim(@RefNum) AND trim(coalesce(ORNumber, '')) <> '')
SELECT raise_error('Assessment ' || trim(@RefNum) || ' has been paid (receipt '
                   || (SELECT max(trim(ORNumber)) FROM BILLING..tbCashAssessment WHERE RefNum = trim(@RefNum))
                   || '); it can no longer be revoked.');
SELECT raise_error('Line ' || trim(@TransNum) || ' of assessment ' || trim(@RefNum) || ' was revoked already on '
                   || coalesce(tsql_convert('varchar(20)', RevokedDate, 100), '?')
                   || CASE WHEN isnull(RevokedBy, '') <> '' THEN ' by ' || RevokedBy ELSE '' END || '.')
FROM BILLING..tbCashAssessment WHERE TransNum = trim(@TransNum) AND Status = 'R';
UPDATE BILLING..tbCashAssessment
SET Status = 'R', RevokedDate = getdate()
WHERE TransNum = trim(@TransNum) AND Status <> 'R';
