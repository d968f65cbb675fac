-- RADIOLOGY..spMRI_AssessmentStatus
-- The department's assessments, one row per line: those of the last 30 days
-- and every one still unpaid, however old. The newest day first and, within
-- a day, the assessment saved last first; its lines in the order they were
-- saved. Status is the assessment's date (mm/dd/yyyy) while it is unpaid and
-- the line active, so the screen may revoke or reprint it; otherwise "PAID "
-- and the OR number, or "REVOKED".
-- @RevenueID: the assessing department
-- returns: TransNum, Patient Name, Code, Description, Assess #, Amount, Status, RevenueID (the line's department, which the revoke passes back)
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
ORDER BY date(v.AssessDate) DESC,
         (SELECT min(f.TransNum) FROM BILLING..tbCashAssessment f WHERE f.RefNum = v.RefNum) DESC,
         v.TransNum;
