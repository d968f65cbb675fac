-- A paid receipt of a registered out-patient (not a walk-in), still to be
-- taken up: an MRI exam and a reader's fee, collected against assessment MI490.
INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, Quantity, Amount, UserID, IDNum, HospNum, DoctorID, DoctorName, DeptRevenueID, ORNumber, Status)
SELECT 'MI490', 'JIMENEZ, ROSALINDA PATRIMONIO', datetime(getdate(), 'start of day', '+9 hours', '+40 minutes'),
       'MI', 'MRI009', 1, RateG, 'E0101', 'OPD260203', '000123', '1001', 'DR. AQUINO,RAMON GARCIA', 'MI', 'OR-104503', 'A'
FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'MRI009';
INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, Quantity, Amount, UserID, IDNum, HospNum, DoctorID, DoctorName, DeptRevenueID, ORNumber, Status)
VALUES ('MI490', 'JIMENEZ, ROSALINDA PATRIMONIO', datetime(getdate(), 'start of day', '+9 hours', '+40 minutes'),
        'MD', '2003', 1, 1500, 'E0101', 'OPD260203', '000123', '1001', 'DR. AQUINO,RAMON GARCIA', 'MI', 'OR-104503', 'A');

INSERT INTO BILLING..tbCashReceipt (ORNumber, HospNum, IDNum, RoomID, PaidDate, AssessmentNum, RequestDocID, DoctorName, Cashier) VALUES
 ('OR-104503', '000123', 'OPD260203', 'OPD', datetime(getdate(), 'start of day', '+12 hours'), 'MI490', '1001', 'DR. RAMON AQUINO', 'CASHIER 2');

INSERT INTO BILLING..tbCashReceiptDetail (ORNumber, LineNo, RevenueID, ItemID, Description, Price, Quantity, Amount, Served, ServedDate)
SELECT 'OR-104503', row_number() OVER (ORDER BY a.TransNum), a.RevenueID, a.ItemID,
       coalesce(o.OtherRevenue, 'PROF. FEE: DR. ' || d.LastName || ', ' || d.FirstName), a.Amount / a.Quantity, a.Quantity, a.Amount, 0, NULL
FROM BILLING..tbCashAssessment a
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = a.ItemID AND a.RevenueID = 'MI'
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = a.ItemID AND a.RevenueID = 'MD'
WHERE a.ORNumber = 'OR-104503';
