-- Assessments: what the status screen lists and how a line reads on a slip.

-- The status list takes a department's assessments of the last thirty days
-- and every one still unpaid, however old; it runs at every keystroke of its
-- search box.
CREATE INDEX BILLING..ixAssessmentDeptDate ON BILLING..tbCashAssessment(DeptRevenueID, AssessDate);
CREATE INDEX BILLING..ixAssessmentUnpaid ON BILLING..tbCashAssessment(DeptRevenueID)
    WHERE Status = 'A' AND trim(coalesce(ORNumber, '')) = '';

-- One assessment line with the description its department gives it: the
-- exam's name, "PROF. FEE: DR. " and the reader for a reader's fee, the
-- stock item's name for a supply or medicine, else the item code. The
-- assessment keeps only codes, so a slip reprinted later reads the same names.
CREATE VIEW BILLING..vwCashAssessmentLine AS
SELECT a.TransNum, a.RefNum, a.PatientName, a.AssessDate, a.RevenueID, a.ItemID,
       coalesce(o.OtherRevenue, i.DrugName,
                CASE WHEN d.DoctorID IS NOT NULL
                     THEN 'PROF. FEE: DR. ' || d.LastName || ', ' || coalesce(d.FirstName, '') END,
                a.ItemID) AS Description,
       a.Quantity, a.Amount, a.UserID, a.IDNum, a.HospNum, a.DoctorID, a.DoctorName, a.DeptRevenueID,
       trim(coalesce(a.ORNumber, '')) AS ORNumber, a.Status, a.RevokedDate
FROM BILLING..tbCashAssessment a
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = a.ItemID AND o.RevenueID = a.RevenueID
LEFT JOIN BUILD_FILE..tbCoRevenueCode rc ON rc.RevenueID = a.RevenueID
LEFT JOIN BUILD_FILE..tbInvMaster i ON i.ItemID = a.ItemID AND i.LocationID = rc.LocationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON a.RevenueID = 'MD' AND d.DoctorID = a.ItemID;
