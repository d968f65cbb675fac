-- RADIOLOGY..spMRI_AssessmentEntry
-- Records one line of a cash patient's assessment, unpaid (no OR number) and
-- active, under the assessment number the workstation drew. Every line of an
-- assessment carries the date and time of its first line, so the assessment
-- keeps one date and its lines stay together in the status list. Refused: a
-- quantity or amount that is no number or not above 0 (text left in a grid
-- cell must never be recorded as an amount to collect), a date that is none,
-- an empty name, code or assessment number, and a number that already
-- belongs to another patient's assessment.
-- @PatientName: "LAST, FIRST MIDDLE" as saved
-- @AssessDate: the day of the assessment, mm/dd/yyyy
-- @RevenueID: the department of the line (MI, MD, MS, MZ)
-- @ItemID: exam, doctor or stock item code
-- @Quantity: quantity as typed
-- @Amount: amount of the line, "0.00"
-- @UserID: employee code of the clerk
-- @RefNum: the assessment number (RevenueID and the counter, MI501)
-- @IDNum: admission or OPD number, or CASH for a walk-in
-- @HospNum: hospital number
-- @DoctorID: requesting doctor's code
-- @DoctorName: requesting doctor's name
-- @DeptRevenueID: the assessing department (MI)
-- returns: nothing
-- when: is_numeric(@Quantity) = 1 AND CAST(@Quantity AS REAL) > 999
SELECT raise_error('The quantity ' || trim(@Quantity) || ' is above the limit of 999.');
-- when: is_numeric(@Amount) = 1 AND abs(CAST(@Amount AS REAL)) >= 1000000000
SELECT raise_error('The amount ' || trim(@Amount) || ' is beyond the limit of 1000000000.00.');
-- when: trim(@RefNum) = ''
SELECT raise_error('The assessment has no number.');
-- when: trim(replace(@PatientName, ',', '')) = ''
SELECT raise_error('Assessment ' || trim(@RefNum) || ' has no patient name.');
-- when: trim(@ItemID) = ''
SELECT raise_error('A line of assessment ' || trim(@RefNum) || ' has no code.');
-- when: is_numeric(@Quantity) = 0
SELECT raise_error('The quantity "' || @Quantity || '" of ' || trim(@ItemID) || ' is not a number.');
-- when: is_numeric(@Amount) = 0
SELECT raise_error('The amount "' || @Amount || '" of ' || trim(@ItemID) || ' is not a number.');
-- when: CAST(@Quantity AS REAL) <= 0 OR CAST(@Amount AS REAL) <= 0
SELECT raise_error('The quantity and amount of ' || trim(@ItemID) || ' must be more than 0.');
-- when: parse_date(@AssessDate) IS NULL
SELECT raise_error('The assessment date "' || @AssessDate || '" is not a date.');
-- when: EXISTS (SELECT 1 FROM BILLING..tbCashAssessment WHERE RefNum = trim(@RefNum) AND coalesce(HospNum, '') <> trim(@HospNum))
SELECT raise_error('Assessment number ' || trim(@RefNum) || ' already belongs to another patient.');
INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, Quantity, Amount, UserID,
                                       IDNum, HospNum, DoctorID, DoctorName, DeptRevenueID, Status)
VALUES (trim(@RefNum), @PatientName,
        coalesce((SELECT min(AssessDate) FROM BILLING..tbCashAssessment WHERE RefNum = trim(@RefNum)),
                 CASE WHEN date(parse_date(@AssessDate)) = date(getdate()) THEN getdate() ELSE parse_date(@AssessDate) END),
        trim(@RevenueID), trim(@ItemID), CAST(@Quantity AS REAL), CAST(@Amount AS REAL), @UserID,
        trim(@IDNum), trim(@HospNum), trim(@DoctorID), @DoctorName, trim(@DeptRevenueID), 'A');
