-- Today's in-patient slip C996S carries, besides its exam, a reader's fee, a
-- supply and a medicine, each with its bill row and the stock it took: one
-- slip that the cancellation screen reverses with all four kinds of call.
CREATE TEMP TABLE demo_slip_line (RequestNum TEXT, RevenueID TEXT, ItemID TEXT, LocationID TEXT, InvCode TEXT, Amount REAL);
INSERT INTO demo_slip_line VALUES
 ('26000019', 'MD', '2004', NULL, NULL, 1500),
 ('26000020', 'MS', '10006', 'MRISUP', 'CSR', NULL),
 ('26000021', 'MZ', '20004', 'MRIPHA', 'PHA', NULL);

INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, IDNum, ItemID, Description, Quantity, Amount, DoctorID, RoomID, UserID, TransDate, Status, LocationID, InvCode)
SELECT l.RequestNum, x.RefNum, l.RevenueID, x.PatientType, x.HospNum, x.IDNum, l.ItemID,
       coalesce(i.DrugName, 'DR. ' || d.LastName || ', ' || d.FirstName), 1, coalesce(l.Amount, i.SellingPriceIn),
       x.DoctorID, x.RoomID, x.UserID, x.TransDate, 'X', l.LocationID, l.InvCode
FROM demo_slip_line l
JOIN RADIOLOGY..tbMRIRequest x ON x.RequestNum = '26000010'
LEFT JOIN BUILD_FILE..tbInvMaster i ON i.ItemID = l.ItemID AND i.LocationID = l.LocationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = l.ItemID AND l.RevenueID = 'MD';

INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, DoctorID, RefNum, RequestNum, TransDate, UserID)
SELECT r.PatientType, r.IDNum, r.HospNum, r.RevenueID, r.ItemID, r.Description, r.Quantity, r.Amount,
       CASE WHEN r.RevenueID = 'MD' THEN r.ItemID END, r.RefNum, r.RequestNum, r.TransDate, r.UserID
FROM RADIOLOGY..tbMRIRequest r JOIN demo_slip_line l ON l.RequestNum = r.RequestNum;

INSERT INTO BUILD_FILE..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, UnitCost, Amount, UserID, TransType, Reference, LocationID, Remarks, RoomID, Discount, InventoryCode, ChargeInvCode, RequestRef, Direction, PostedDate)
SELECT r.HospNum, r.IDNum, r.ItemID, r.TransDate, r.RefNum, r.Quantity, 0, r.Amount, r.UserID, 'PRN', '', r.LocationID, '', r.RoomID, 0, r.InvCode, r.InvCode, '', 'O', r.TransDate
FROM RADIOLOGY..tbMRIRequest r JOIN demo_slip_line l ON l.RequestNum = r.RequestNum
WHERE r.LocationID IS NOT NULL;

UPDATE BUILD_FILE..tbInvMaster SET OnHand = OnHand - 1 WHERE ItemID = '10006' AND LocationID = 'MRISUP';
UPDATE BUILD_FILE..tbInvMaster SET OnHand = OnHand - 1 WHERE ItemID = '20004' AND LocationID = 'MRIPHA';

DROP TABLE demo_slip_line;
