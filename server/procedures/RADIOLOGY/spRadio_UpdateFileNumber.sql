-- RADIOLOGY..spRadio_UpdateFileNumber
-- Files a stored result under another film file number, changed on the
-- retrieval screen. A number not yet used in the request's department is
-- registered to the patient and starts its control numbers at 0000000001; a
-- number already held keeps its holder and hands out its next control number.
-- An empty number takes the result out of any folder; the number it is
-- already filed under changes nothing.
-- @HospNum: hospital number of the result's patient
-- @FileNum: the film file number
-- @RequestNum: request number
-- returns: nothing
SELECT raise_error('Request ' || @RequestNum || ' has no stored result to file.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult res
                  JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
                  WHERE res.RequestNum = @RequestNum);
-- when: trim(@FileNum) = ''
UPDATE RADIOLOGY..tbMRIResult SET FileNum = '', ControlNum = '' WHERE RequestNum = @RequestNum;
-- when: trim(@FileNum) <> '' AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum AND FileNum = trim(@FileNum))
INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate)
SELECT r.RevenueID, trim(@FileNum), coalesce(nullif(trim(@HospNum), ''), res.HospNum), '0000000000', getdate()
FROM RADIOLOGY..tbMRIResult res
JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
WHERE res.RequestNum = @RequestNum
ON CONFLICT (RevenueID, FileNum) DO NOTHING;
-- when: trim(@FileNum) <> '' AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum AND FileNum = trim(@FileNum))
UPDATE RADIOLOGY..tbRadioFileNum
SET ControlNum = substr('0000000000' || CAST(CAST(isnull(nullif(ControlNum, ''), '0') AS INTEGER) + 1 AS TEXT),
                        length(CAST(CAST(isnull(nullif(ControlNum, ''), '0') AS INTEGER) + 1 AS TEXT)) + 1)
WHERE FileNum = trim(@FileNum)
  AND RevenueID = (SELECT RevenueID FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = @RequestNum);
-- when: trim(@FileNum) <> '' AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult WHERE RequestNum = @RequestNum AND FileNum = trim(@FileNum))
UPDATE RADIOLOGY..tbMRIResult
SET FileNum = trim(@FileNum),
    ControlNum = (SELECT f.ControlNum FROM RADIOLOGY..tbRadioFileNum f
                  JOIN RADIOLOGY..tbMRIRequest r ON r.RevenueID = f.RevenueID
                  WHERE r.RequestNum = @RequestNum AND f.FileNum = trim(@FileNum))
WHERE RequestNum = @RequestNum;
