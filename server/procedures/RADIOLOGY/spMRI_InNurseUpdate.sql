-- RADIOLOGY..spMRI_InNurseUpdate
-- Reports a charged item back to the wards, for admissions and out-patient
-- registrations alike: the request line just posted for the item is linked to
-- one pending ward request for it and takes its reference, and that request
-- becomes served (S). The request chosen is the one whose reference the line
-- already carries (a charge made from the pending list), otherwise the
-- oldest; a second pending request for the same item stays pending, since
-- one charge serves one request. Nothing happens when no ward asked for the item.
-- The line just posted is the newest request number for the item (the
-- numbers come from one counter, all of one length).
-- @HospNum: hospital number
-- @IDNum: admission number or OPD number
-- @ItemID: the item charged
-- @RevenueID: the department (MI)
-- returns: nothing
UPDATE RADIOLOGY..tbMRIRequest
SET NurseRequestID = (SELECT n.RequestID FROM RADIOLOGY..tbNurseRequest n
                      WHERE n.IDNum = @IDNum AND n.ItemID = @ItemID AND n.RevenueID = @RevenueID AND n.Status = 'P'
                      ORDER BY CASE WHEN n.RequestRef = (SELECT q.RequestRef FROM RADIOLOGY..tbMRIRequest q
                                                         WHERE q.RequestNum = (SELECT max(RequestNum) FROM RADIOLOGY..tbMRIRequest
                                                                          WHERE IDNum = @IDNum AND ItemID = @ItemID
                                                                            AND NurseRequestID IS NULL AND Status <> 'R'))
                                    THEN 0 ELSE 1 END, n.RequestID
                      LIMIT 1),
    RequestRef = (SELECT n.RequestRef FROM RADIOLOGY..tbNurseRequest n
                  WHERE n.IDNum = @IDNum AND n.ItemID = @ItemID AND n.RevenueID = @RevenueID AND n.Status = 'P'
                  ORDER BY CASE WHEN n.RequestRef = (SELECT q.RequestRef FROM RADIOLOGY..tbMRIRequest q
                                                     WHERE q.RequestNum = (SELECT max(RequestNum) FROM RADIOLOGY..tbMRIRequest
                                                                      WHERE IDNum = @IDNum AND ItemID = @ItemID
                                                                        AND NurseRequestID IS NULL AND Status <> 'R'))
                                THEN 0 ELSE 1 END, n.RequestID
                  LIMIT 1)
WHERE RequestNum = (SELECT max(RequestNum) FROM RADIOLOGY..tbMRIRequest
                    WHERE IDNum = @IDNum AND ItemID = @ItemID AND NurseRequestID IS NULL AND Status <> 'R')
  AND EXISTS (SELECT 1 FROM RADIOLOGY..tbNurseRequest
              WHERE IDNum = @IDNum AND ItemID = @ItemID AND RevenueID = @RevenueID AND Status = 'P');
UPDATE RADIOLOGY..tbNurseRequest
SET Status = 'S', ServedDate = getdate(),
    ServedBy = (SELECT max(q.UserID) FROM RADIOLOGY..tbMRIRequest q WHERE q.NurseRequestID = RequestID)
WHERE IDNum = @IDNum AND ItemID = @ItemID AND RevenueID = @RevenueID AND Status = 'P'
  AND RequestID IN (SELECT NurseRequestID FROM RADIOLOGY..tbMRIRequest
                    WHERE IDNum = @IDNum AND ItemID = @ItemID AND NurseRequestID IS NOT NULL AND Status <> 'R');
