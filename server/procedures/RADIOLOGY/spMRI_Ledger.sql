-- RADIOLOGY..spMRI_Ledger
-- Prepares the patient's MRI ledger of one user: replaces the user's rows of
-- REPORTS..tbMRILedger with every charge of one admission or out-patient
-- registration in the department's examinations and the readers' fees (MD),
-- supplies (MS) and medicines (MZ) charged with them. A cancelled line shows
-- as its charge and, when it was cancelled, its reversal (never before the
-- charge, whatever the cancellation date says). A patient
-- code other than I or O, or a stay that is not on file, is refused, and the
-- user's earlier rows stay.
-- @PatientType: I for an admission, O for an out-patient registration
-- @IDNum: admission number or OPD number
-- @RevenueID: the department (MI)
-- @UserID: employee code of the user printing
-- returns: Lines (how many rows were prepared)
-- when: upper(coalesce(@PatientType, '')) NOT IN ('I', 'O')
SELECT raise_error('The ledger is of an in-patient (I) or an out-patient (O): the patient code "' || coalesce(@PatientType, '') || '" is neither.');
-- when: upper(@PatientType) = 'I' AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum)
SELECT raise_error('Admission "' || coalesce(@IDNum, '') || '" is not on file.');
-- when: upper(@PatientType) = 'O' AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IDNum)
SELECT raise_error('Out-patient registration "' || coalesce(@IDNum, '') || '" is not on file.');
-- when: trim(coalesce(@UserID, '')) = ''
SELECT raise_error('The ledger is prepared for a user: no employee code was given.');
DELETE FROM REPORTS..tbMRILedger WHERE UserID = @UserID;
INSERT INTO REPORTS..tbMRILedger (UserID, PatientType, IDNum, HospNum, RequestNum, RefNum, RevenueID, ItemID,
                                  Description, Quantity, Amount, TransDate, Entry, PreparedDate)
SELECT @UserID, upper(@PatientType), q.IDNum, q.HospNum, q.RequestNum, q.RefNum, q.RevenueID, q.ItemID,
       coalesce(q.Description, ''), q.Quantity, q.Amount, q.TransDate, 'CHARGE', getdate()
FROM RADIOLOGY..tbMRIRequest q
WHERE q.IDNum = @IDNum AND q.RevenueID IN (@RevenueID, 'MD', 'MS', 'MZ')
UNION ALL
SELECT @UserID, upper(@PatientType), q.IDNum, q.HospNum, q.RequestNum, q.RefNum, q.RevenueID, q.ItemID,
       coalesce(q.Description, ''), -q.Quantity, -q.Amount,
       CASE WHEN q.CancelDate > q.TransDate THEN q.CancelDate ELSE q.TransDate END, 'REVERSAL', getdate()
FROM RADIOLOGY..tbMRIRequest q
WHERE q.IDNum = @IDNum AND q.RevenueID IN (@RevenueID, 'MD', 'MS', 'MZ') AND q.Status = 'R'
ORDER BY 12, 5, 13;
SELECT count(*) AS Lines FROM REPORTS..tbMRILedger WHERE UserID = @UserID;
