-- RADIOLOGY..spMRI_AssessmentReprint
-- The lines of an assessment for its slip, revoked lines left out, in the
-- order they were saved. The status screen calls it
-- Radiology.dbo.spMRI_AssessmentReprint, the owner form of the name.
-- @RefNum: the assessment number
-- returns: Code, Description, Quantity, Amount
SELECT ItemID AS Code, Description, Quantity, Amount
FROM BILLING..vwCashAssessmentLine
WHERE RefNum = trim(@RefNum) AND Status <> 'R'
ORDER BY TransNum;
