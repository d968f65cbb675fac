-- RADIOLOGY..spMRI_NurseRequestByIdNum
-- The MRI requests a ward or clinic sent for one admission (or out-patient
-- registration) that are still pending, oldest first, in the order of the
-- charge grid's first columns, so that the headings fit what the entry
-- screen shows there: department, code, name, unit price (empty without a
-- quantity), quantity and amount; then the ward's reference and the request.
-- @IDNum: admission number or OPD number
-- returns: Department, Code, Exam, Price, Quantity, Amount, Reference, RequestID, RequestingNurse, Remarks, RequestDate
SELECT n.RevenueID AS Department, n.ItemID AS Code, isnull(o.OtherRevenue, '') AS Exam,
       CASE WHEN n.Quantity > 0 THEN printf('%.2f', n.Amount / n.Quantity) ELSE '' END AS Price,
       n.Quantity, printf('%.2f', n.Amount) AS Amount, isnull(n.RequestRef, '') AS Reference,
       n.RequestID, n.RequestingNurse, n.Remarks, n.RequestDate
FROM RADIOLOGY..tbNurseRequest n
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = n.ItemID
WHERE n.IDNum = @IDNum AND n.RevenueID = 'MI' AND n.Status = 'P'
ORDER BY n.RequestDate, n.RequestID;
