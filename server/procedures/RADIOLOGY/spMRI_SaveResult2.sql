-- RADIOLOGY..spMRI_SaveResult2
-- Stores the result typed on the result entry screen: the result row of the
-- request, the request's status 'X' (result saved), and the film folder: a
-- new film file number is registered to the patient, a known one keeps its
-- holder and takes the control number when it is higher than the folder's last one.
-- Entry never shows a stored text, so it never replaces one: a request that
-- already has a result, verified or not, is refused (it is reopened from
-- Inquiry / Retrieve, where its text is loaded); so is a cancelled or unknown request.
-- @HospNum: hospital number
-- @IDNum: admission number
-- @RequestNum: request number
-- @ExamID: exam code
-- @TransDate: transaction date, mm/dd/yyyy
-- @ResultDate: result date, mm/dd/yyyy
-- @DoctorID: referring physician
-- @RadCode: radiologist
-- @Interpretation: the result text
-- @RoomID: room
-- @TranscribedByID: the user who saves
-- @Spare1: not used
-- @Spare2: not used
-- @Spare3: not used
-- @Spare4: not used
-- @Spare5: not used
-- @FileNum: film file number
-- @ControlNum: control number within the film folder (ten digits)
-- @DoctorID2: referring physician, again
-- @TestTaken: the test taken as shown
-- @CoRadiologistID: co-radiologist
-- @Remarks: remarks
-- returns: nothing
SELECT raise_error('Request ' || @RequestNum || ' does not exist.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum);
SELECT raise_error('Request ' || @RequestNum || ' has been cancelled; no result can be stored for it.')
WHERE EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum AND Status = 'R');
SELECT raise_error('The result of request ' || @RequestNum
                   || ' is already verified. Open it from Result Inquiry/Retrieval to change it.')
WHERE EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum AND isnull(VerifyByID, '') <> '');
SELECT raise_error('Request ' || @RequestNum
                   || ' already has a stored result. Open it from Inquiry / Retrieve (F12) to change it.')
WHERE EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum);
INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, ExamID, TransDate, ResultDate, DoctorID, RadCode,
                                    CoRadiologistID, Interpretation, Remarks, RoomID, TranscribedByID, TranscribeDate,
                                    FileNum, ControlNum, TestTaken)
VALUES (@RequestNum, @HospNum, @IDNum, @ExamID, parse_date(@TransDate), parse_date(@ResultDate), @DoctorID, @RadCode,
        @CoRadiologistID, @Interpretation, @Remarks, @RoomID, @TranscribedByID, getdate(),
        @FileNum, @ControlNum, @TestTaken);
UPDATE RADIOLOGY..tbMRIRequest SET Status = 'X' WHERE RequestNum = @RequestNum AND Status = 'W';
-- when: trim(@FileNum) <> ''
INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate)
SELECT RevenueID, trim(@FileNum), @HospNum, @ControlNum, getdate()
FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum
ON CONFLICT (RevenueID, FileNum) DO UPDATE SET
    ControlNum = CASE WHEN isnull(RADIOLOGY..tbRadioFileNum.ControlNum, '') < excluded.ControlNum
                      THEN excluded.ControlNum ELSE RADIOLOGY..tbRadioFileNum.ControlNum END;
