-- RADIOLOGY..spMRI_AssessmentStatus_Search
-- The assessment status list (RADIOLOGY..spMRI_AssessmentStatus) narrowed to
-- the patients whose name as saved begins with the text, that is, by last
-- name (any letter case; a backquote counts as an apostrophe; '' lists all).
-- @RevenueID: the assessing department
-- @Search: the start of the last name
-- returns: TransNum, Patient Name, Code, Description, Assess #, Amount, Status, RevenueID
SELECT v.TransNum, v.PatientName AS "Patient Name", v.ItemID AS Code, v.Description, v.RefNum AS "Assess #",
       v.Amount,
       CASE WHEN v.Status = 'R' THEN 'REVOKED'
            WHEN v.ORNumber <> '' THEN 'PAID ' || v.ORNumber
            ELSE tsql_convert('varchar(10)', v.AssessDate, 101) END AS Status,
       v.RevenueID
FROM BILLING..vwCashAssessmentLine v
WHERE v.DeptRevenueID = @RevenueID
  AND v.RefNum IN (SELECT RefNum FROM BILLING..tbCashAssessment
                   WHERE DeptRevenueID = @RevenueID AND AssessDate >= date(getdate(), '-30 days')
                   UNION
                   SELECT RefNum FROM BILLING..tbCashAssessment
                   WHERE DeptRevenueID = @RevenueID AND Status = 'A' AND trim(coalesce(ORNumber, '')) = '')
  AND v.PatientName >= replace(ltrim(@Search), '`', '''') COLLATE NOCASE
  AND v.PatientName < (replace(ltrim(@Search), '`', '''') || char(1114111)) COLLATE NOCASE
ORDER BY date(v.AssessDate) DESC,
         (SELECT min(f.TransNum) FROM BILLING..tbCashAssessment f WHERE f.RefNum = v.RefNum) DESC,
         v.TransNum;
