-- REPORTS..spRpt_AssessSlip
-- The heading of an assessment slip: the assessment named by the slip's
-- title ("MI501", or " MRI ASSESSMENT NO. MI501" on a reprint), with its
-- patient, numbers, requesting doctor and date. No row for an unknown number.
-- @Title: the slip's TITLE field
-- returns: RefNum, PatientName, HospNum, IDNum, DoctorName, AssessDate, Lines (lines not revoked)
SELECT a.RefNum, a.PatientName, coalesce(a.HospNum, '') AS HospNum, coalesce(a.IDNum, '') AS IDNum,
       coalesce(a.DoctorName, '') AS DoctorName, a.AssessDate,
       (SELECT count(*) FROM BILLING..tbCashAssessment c WHERE c.RefNum = a.RefNum AND c.Status <> 'R') AS Lines
FROM BILLING..tbCashAssessment a
WHERE a.RefNum = trim(replace(upper(@Title), 'MRI ASSESSMENT NO.', ''))
ORDER BY a.TransNum
LIMIT 1;
