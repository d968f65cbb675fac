-- RADIOLOGY..spMRI_SaveCashRequest
-- Makes one paid examination of a cash receipt into a request waiting for its
-- result: patient type C, status W, a new request number from the MRIRequest
-- counter, the OR number as its reference and the exam's name from the
-- catalogue. Nothing is billed: the cashier has collected it. Refused: an
-- exam that is not in the department's catalogue, a quantity or amount that
-- is no number, a receipt that has no such paid line, a hospital number that
-- is not the receipt's patient (a request always belongs to the patient who
-- paid), and a line whose requests have all been made already (a receipt is
-- taken up once).
-- @IDNum: OPD number, or the hospital number for a walk-in
-- @ItemID: exam code
-- @Quantity: quantity paid
-- @Amount: amount paid
-- @HospNum: hospital number
-- @DoctorID: requesting doctor ("0" when none)
-- @UserID: employee code of the clerk
-- @RefNum: the OR number
-- @RoomID: room (OPD)
-- @Spare: not used (the screen sends it empty)
-- @RevenueID: the exam's department (MI)
-- returns: RequestNum
-- when: NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = trim(@ItemID) AND RevenueID = trim(@RevenueID))
SELECT raise_error('Exam ' || trim(@ItemID) || ' is not in the catalogue of department ' || trim(@RevenueID) || '.');
-- when: is_numeric(@Quantity) = 0 OR is_numeric(@Amount) = 0
SELECT raise_error('The quantity "' || @Quantity || '" or amount "' || @Amount || '" of exam ' || trim(@ItemID) || ' is not a number.');
-- when: NOT EXISTS (SELECT 1 FROM BILLING..tbCashReceiptDetail WHERE ORNumber = trim(@RefNum) AND ItemID = trim(@ItemID) AND RevenueID = trim(@RevenueID))
SELECT raise_error('Receipt ' || trim(@RefNum) || ' has no paid line of exam ' || trim(@ItemID) || '.');
-- when: NOT EXISTS (SELECT 1 FROM BILLING..tbCashReceipt WHERE ORNumber = trim(@RefNum) AND HospNum = trim(@HospNum))
SELECT raise_error('Receipt ' || trim(@RefNum) || ' was not paid for patient ' || trim(@HospNum) || '.');
-- when: (SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = trim(@RefNum) AND ItemID = trim(@ItemID) AND RevenueID = trim(@RevenueID)) >= (SELECT count(*) FROM BILLING..tbCashReceiptDetail WHERE ORNumber = trim(@RefNum) AND ItemID = trim(@ItemID) AND RevenueID = trim(@RevenueID))
SELECT raise_error('The request for exam ' || trim(@ItemID) || ' of receipt ' || trim(@RefNum) || ' has been made already.');
-- when: NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest')
SELECT raise_error('The request number counter MRIRequest is missing.');
INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, IDNum, ItemID, Description,
                                     Quantity, Amount, DoctorID, RoomID, UserID, TransDate, Status)
SELECT CAST(c.Value AS TEXT), trim(@RefNum), o.RevenueID, 'C', trim(@HospNum),
       coalesce(nullif(trim(@IDNum), ''), trim(@HospNum)), o.OtherRevenueID, o.OtherRevenue,
       CAST(@Quantity AS REAL), CAST(@Amount AS REAL), trim(@DoctorID), trim(@RoomID), @UserID, getdate(), 'W'
FROM RADIOLOGY..tbRadioCounter c
JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = trim(@ItemID) AND o.RevenueID = trim(@RevenueID)
WHERE c.Name = 'MRIRequest';
UPDATE RADIOLOGY..tbRadioCounter SET Value = Value + 1 WHERE Name = 'MRIRequest';
SELECT CAST(Value - 1 AS TEXT) AS RequestNum FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest';
