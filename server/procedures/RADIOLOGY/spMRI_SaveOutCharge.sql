-- RADIOLOGY..spMRI_SaveOutCharge
-- Records one MRI exam requested for a registered out-patient: the request
-- line, waiting for its result (status W), under a new request number from
-- the MRIRequest counter, and its charge to the registration's bill. The
-- screen does not send the exam's name: it is taken from the catalogue.
-- @IDNum: OPD number (the out-patient registration)
-- @ItemID: exam code
-- @Quantity: quantity (text that is no number counts as 1)
-- @Amount: amount, "0.00"
-- @HospNum: hospital number (the registration's own is recorded)
-- @DoctorID: requesting doctor
-- @UserID: employee code of the clerk
-- @RefNum: charge slip number
-- @RoomID: the patient's room (OPD)
-- @Film1: film count 1 (empty in this department)
-- @Film2: film count 2
-- @Film3: film count 3
-- @Film4: film count 4
-- @Film5: film count 5
-- @Film6: film count 6
-- @Film7: film count 7
-- @RequestRef: the clinic's request reference, when the exam came from a ward or clinic
-- @RevenueID: the exam's department (MI)
-- returns: RequestNum
-- when: is_numeric(@Quantity) = 1 AND CAST(@Quantity AS REAL) > 999
SELECT raise_error('The quantity ' || trim(@Quantity) || ' is above the limit of 999.');
-- when: is_numeric(@Amount) = 1 AND abs(CAST(@Amount AS REAL)) >= 1000000000
SELECT raise_error('The amount ' || trim(@Amount) || ' is beyond the limit of 1000000000.00.');
-- when: trim(@DoctorID) NOT IN ('', '0') AND NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = trim(@DoctorID))
SELECT raise_error('Doctor ' || trim(@DoctorID) || ' is not on file.');
-- when: NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = trim(@IDNum))
SELECT raise_error('Out-patient registration ' || @IDNum || ' is not on file.');
-- when: EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = trim(@IDNum) AND trim(coalesce(OPDStatus, '')) = 'R')
SELECT raise_error('Registration ' || trim(@IDNum) || ' is revoked: no charge may be posted to it.');
-- when: NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = @ItemID AND RevenueID = @RevenueID)
SELECT raise_error('Exam ' || @ItemID || ' is not in the catalogue of department ' || @RevenueID || '.');
-- A ward's request is charged once: when the line names a ward request that is
-- no longer pending (charged or revoked meanwhile, at this or another
-- workstation), the line is refused and with it the whole slip.
SELECT raise_error('This ward request was charged meanwhile on slip '
                   || coalesce((SELECT max(q.RefNum) FROM RADIOLOGY..tbMRIRequest q WHERE q.NurseRequestID = n.RequestID), '?')
                   || '.')
FROM RADIOLOGY..tbNurseRequest n
WHERE @RequestRef <> '' AND n.IDNum = trim(@IDNum) AND n.ItemID = @ItemID AND n.RequestRef = @RequestRef AND n.Status = 'S'
  AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbNurseRequest p
                  WHERE p.IDNum = trim(@IDNum) AND p.ItemID = @ItemID AND p.RequestRef = @RequestRef AND p.Status = 'P');
SELECT raise_error('This ward request was revoked meanwhile by ' || coalesce(n.RevokedBy, '?') || '.')
FROM RADIOLOGY..tbNurseRequest n
WHERE @RequestRef <> '' AND n.IDNum = trim(@IDNum) AND n.ItemID = @ItemID AND n.RequestRef = @RequestRef AND n.Status = 'R'
  AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbNurseRequest p
                  WHERE p.IDNum = trim(@IDNum) AND p.ItemID = @ItemID AND p.RequestRef = @RequestRef AND p.Status = 'P');
-- when: NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest')
SELECT raise_error('The request number counter MRIRequest is missing.');
INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, IDNum, ItemID, Description,
                                     Quantity, Amount, DoctorID, RoomID, UserID, TransDate, Status, RequestRef,
                                     Film1, Film2, Film3, Film4, Film5, Film6, Film7)
SELECT CAST(c.Value AS TEXT), @RefNum, e.RevenueID, 'O', o.HospNum, o.IdNum,
       e.OtherRevenueID, e.OtherRevenue,
       CASE WHEN is_numeric(@Quantity) = 1 THEN CAST(@Quantity AS REAL) ELSE 1 END,
       CASE WHEN is_numeric(@Amount) = 1 THEN CAST(@Amount AS REAL) ELSE 0 END,
       @DoctorID, coalesce(nullif(trim(@RoomID), ''), 'OPD'), @UserID, getdate(), 'W', @RequestRef,
       @Film1, @Film2, @Film3, @Film4, @Film5, @Film6, @Film7
FROM RADIOLOGY..tbRadioCounter c
JOIN BUILD_FILE..tbCoOtherRevenue e ON e.OtherRevenueID = @ItemID AND e.RevenueID = @RevenueID
JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = trim(@IDNum)
WHERE c.Name = 'MRIRequest';
INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount,
                                       RefNum, RequestNum, TransDate, UserID)
SELECT PatientType, IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RefNum, RequestNum, TransDate, UserID
FROM RADIOLOGY..tbMRIRequest
WHERE RequestNum = (SELECT CAST(Value AS TEXT) FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest');
UPDATE RADIOLOGY..tbRadioCounter SET Value = Value + 1 WHERE Name = 'MRIRequest';
SELECT CAST(Value - 1 AS TEXT) AS RequestNum FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest';
