-- An out-patient for the charge slip duplicate: a registration with two
-- slips, a patient whose civil status was left empty, a line given at no
-- charge (quantity and amount 0) and a line charged by an employee who has
-- since left (no longer in PASSWORD..tbPasswordMain).
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay, ZipCode, TelNum, AccountNum) VALUES
 ('000131', 'YLAGAN', 'TERESITA', 'MONTELIBANO', 'F', '1964-08-20 00:00:00', '', '23 Rizal Street', 'Poblacion', '5004', '0917-555-0131', '000131');

INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, OPDStatus, AccountNum, DoctorID) VALUES
 ('OPD260221', '000131', datetime(getdate(), '-1 days', 'start of day', '+9 hours'), NULL, NULL, 'A', 'H001', '1003');

INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, IDNum, ItemID, Description, Quantity, Amount, DoctorID, RoomID, UserID, TransDate, Status, LocationID, InvCode)
SELECT x.RequestNum, x.RefNum, x.RevenueID, 'O', '000131', 'OPD260221', x.ItemID,
       coalesce(o.OtherRevenue, i.DrugName), x.Quantity,
       coalesce(x.Amount, o.RateA), '1003', 'OPD', x.UserID, datetime(getdate(), x.Days || ' days', 'start of day', x.At),
       x.Status, x.LocationID, x.InvCode
FROM (SELECT '26000081' AS RequestNum, 'C986S' AS RefNum, 'MI' AS RevenueID, 'MRI009' AS ItemID, 1 AS Quantity, NULL AS Amount,
             'E0101' AS UserID, -1 AS Days, '+10 hours' AS At, 'W' AS Status, NULL AS LocationID, NULL AS InvCode
      UNION ALL SELECT '26000082', 'C986S', 'MS', '10008', 0, 0, 'E0101', -1, '+10 hours', 'X', 'MRISUP', 'CSR'
      UNION ALL SELECT '26000083', 'C987S', 'MI', 'MRI017', 1, NULL, 'E0150', 0, '+8 hours', 'W', NULL, NULL
      UNION ALL SELECT '26000084', 'C987S', 'MZ', '20004', 1, 75, 'E0101', 0, '+8 hours', 'X', 'MRIPHA', 'PHA') x
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = x.ItemID AND x.RevenueID = 'MI'
LEFT JOIN BUILD_FILE..tbInvMaster i ON i.ItemID = x.ItemID AND i.LocationID = x.LocationID;

INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RefNum, RequestNum, TransDate, UserID)
SELECT PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RefNum, RequestNum, TransDate, UserID
FROM RADIOLOGY..tbMRIRequest WHERE IDNum = 'OPD260221'
ORDER BY RequestNum; -- the lines numbered in request order on every engine

-- Only what left the shelf is on the stock card.
INSERT INTO BUILD_FILE..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, UnitCost, Amount, UserID, TransType, Reference, LocationID, Remarks, RoomID, Discount, InventoryCode, ChargeInvCode, RequestRef, Direction, PostedDate)
SELECT HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, 0, Amount, UserID, 'PRN', '', LocationID, '', RoomID, 0, InvCode, InvCode, '', 'O', TransDate
FROM RADIOLOGY..tbMRIRequest WHERE IDNum = 'OPD260221' AND LocationID IS NOT NULL AND Quantity > 0;
