-- More assessments, so that every path of the assessment screens has
-- something to show: a confined patient priced by room class, names with
-- apostrophes, an unpaid assessment older than thirty days (still listed)
-- and a revoked one as old (no longer listed). The counter stays at 501.
CREATE TEMP TABLE demo_assess (RefNum TEXT, HospNum TEXT, IDNum TEXT, Dept TEXT, ItemID TEXT, Qty INTEGER, RateColumn TEXT, Amount REAL, DoctorID TEXT, Days INTEGER, Status TEXT);
INSERT INTO demo_assess VALUES
 ('MI493', '000110', '260110', 'MI', 'MRI001', 1, 'B', NULL, '1002', 0, 'A'),
 ('MI493', '000110', '260110', 'MZ', '20003', 1, NULL, 180, '1002', 0, 'A'),
 ('MI492', '000111', '260111', 'MI', 'MRI007', 1, 'C', NULL, '1011', -1, 'A'),
 ('MI492', '000111', '260111', 'MD', '2003', 1, NULL, 1500, '1011', -1, 'A'),
 ('MI470', 'T000005', 'CASH', 'MI', 'MRI003', 1, 'G', NULL, '1007', -45, 'A'),
 ('MI470', 'T000005', 'CASH', 'MS', '10004', 2, NULL, 40, '1007', -45, 'A'),
 ('MI465', 'T000001', 'CASH', 'MI', 'MRI008', 1, 'G', NULL, '1003', -40, 'R');

INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, Quantity, Amount, UserID, IDNum, HospNum, DoctorID, DoctorName, DeptRevenueID, ORNumber, Status, RevokedBy, RevokedDate)
SELECT a.RefNum, m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName,
       datetime(getdate(), a.Days || ' days', 'start of day', '+8 hours', '+30 minutes'),
       a.Dept, a.ItemID, a.Qty,
       coalesce(a.Amount, a.Qty * CASE a.RateColumn WHEN 'B' THEN o.RateB WHEN 'C' THEN o.RateC ELSE o.RateG END),
       'E0101', a.IDNum, a.HospNum, a.DoctorID, 'DR. ' || d.LastName || ',' || d.FirstName || ' ' || d.MiddleName,
       'MI', NULL, a.Status,
       CASE WHEN a.Status = 'R' THEN 'E0101' END,
       CASE WHEN a.Status = 'R' THEN datetime(getdate(), a.Days || ' days', 'start of day', '+11 hours') END
FROM demo_assess a
JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = a.DoctorID
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = a.ItemID AND a.Dept = 'MI'
-- In the order written, so that every engine numbers the lines alike.
ORDER BY a.RefNum DESC, CASE WHEN a.Dept = 'MI' THEN 0 ELSE 1 END;

DROP TABLE demo_assess;
