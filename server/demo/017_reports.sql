-- Today, the out-patient on slip C1000S was also charged a reader's fee, a
-- supply and a medicine with her exam, so that every department has lines in
-- the current month and on today's reports, whatever day the demo is made.
-- Their request numbers lie below where the request counter starts, so the
-- numbers it hands out stay as they were.
CREATE TEMP TABLE demo_slip_extra (RequestNum TEXT, RevenueID TEXT, ItemID TEXT, Amount REAL, LocationID TEXT, InvCode TEXT, Minutes INTEGER);
INSERT INTO demo_slip_extra VALUES
 ('26000091', 'MD', '2001', 1500, NULL, NULL, 100),
 ('26000092', 'MS', '10006', NULL, 'MRISUP', 'CSR', 101),
 ('26000093', 'MZ', '20005', NULL, 'MRIPHA', 'PHA', 102);

INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, IDNum, ItemID, Description,
                                     Quantity, Amount, DoctorID, RoomID, UserID, TransDate, Status, LocationID, InvCode)
SELECT x.RequestNum, 'C1000S', x.RevenueID, 'O', '000121', 'OPD260201', x.ItemID,
       coalesce(i.DrugName, 'DR. ' || d.LastName || ', ' || d.FirstName), 1, coalesce(x.Amount, i.SellingPriceOut),
       '1002', 'OPD', 'E0101', datetime(getdate(), 'start of day', '+10 hours', '+' || x.Minutes || ' minutes'), 'X',
       x.LocationID, x.InvCode
FROM demo_slip_extra x
LEFT JOIN BUILD_FILE..tbInvMaster i ON i.ItemID = x.ItemID AND i.LocationID = x.LocationID
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = x.ItemID AND x.RevenueID = 'MD';

-- On her bill (the reader is the fee's doctor there) and on the stock cards.
INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,
                                       DoctorID, RefNum, RequestNum, TransDate, UserID)
SELECT PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,
       CASE WHEN RevenueID = 'MD' THEN ItemID END, RefNum, RequestNum, TransDate, UserID
FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1000S' AND RevenueID IN ('MD', 'MS', 'MZ')
ORDER BY RequestNum; -- the lines numbered in request order on every engine
INSERT INTO BUILD_FILE..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, UnitCost, Amount, UserID,
                                        TransType, Reference, LocationID, Remarks, RoomID, Discount, InventoryCode,
                                        ChargeInvCode, RequestRef, Direction, PostedDate)
SELECT HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, 0, Amount, UserID, 'PRN', '', LocationID, '', RoomID, 0,
       InvCode, InvCode, '', 'O', TransDate
FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1000S' AND LocationID IS NOT NULL;
UPDATE BUILD_FILE..tbInvMaster SET OnHand = OnHand - 1 WHERE ItemID = '10006' AND LocationID = 'MRISUP';
UPDATE BUILD_FILE..tbInvMaster SET OnHand = OnHand - 1 WHERE ItemID = '20005' AND LocationID = 'MRIPHA';

DROP TABLE demo_slip_extra;
