-- REPORTS..spRpt_MRIStatistical
-- The statistical report: for each section and examination of the
-- department, how many exams of a span of days were done for in-patients,
-- out-patients and cash patients, and what they were charged; cancelled
-- exams are left out. The span is of the lines' transaction dates, both days
-- whole; a date that cannot be read is refused.
-- @StartDate: the first day, mm/dd/yyyy
-- @EndDate: the last day, mm/dd/yyyy
-- @RevenueID: the department of the examinations (MI)
-- returns: SectionID, SectionName, ItemID, Exam, InPatients, OutPatients, CashPatients, Total, Amount
-- when: parse_date(@StartDate) IS NULL OR parse_date(@EndDate) IS NULL
SELECT raise_error('The statistical report needs a first and a last day as mm/dd/yyyy: "' || coalesce(@StartDate, '') || '" to "' || coalesce(@EndDate, '') || '" cannot be read as dates.');
SELECT coalesce(o.SectionID, '') AS SectionID,
       coalesce(s.SectionName, 'OTHER EXAMINATIONS') AS SectionName,
       q.ItemID, coalesce(o.OtherRevenue, max(q.Description), q.ItemID) AS Exam,
       sum(CASE WHEN q.PatientType = 'I' THEN 1 ELSE 0 END) AS InPatients,
       sum(CASE WHEN q.PatientType = 'O' THEN 1 ELSE 0 END) AS OutPatients,
       sum(CASE WHEN q.PatientType NOT IN ('I', 'O') THEN 1 ELSE 0 END) AS CashPatients,
       count(*) AS Total,
       sum(q.Amount) AS Amount
FROM RADIOLOGY..tbMRIRequest q
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = q.ItemID
LEFT JOIN BUILD_FILE..tbCoSection s ON s.SectionID = o.SectionID
WHERE q.RevenueID = @RevenueID AND q.Status <> 'R'
  AND q.TransDate >= parse_date(@StartDate) AND q.TransDate < date(parse_date(@EndDate), '+1 day')
GROUP BY coalesce(o.SectionID, ''), coalesce(s.SectionName, 'OTHER EXAMINATIONS'), q.ItemID, o.OtherRevenue
ORDER BY CASE WHEN coalesce(o.SectionID, '') = '' THEN 1 ELSE 0 END, coalesce(s.SectionName, 'OTHER EXAMINATIONS'), q.ItemID;
