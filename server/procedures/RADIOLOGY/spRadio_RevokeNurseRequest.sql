-- RADIOLOGY..spRadio_RevokeNurseRequest
-- Revokes a request that a ward or clinic sent: it leaves the pending list
-- with who revoked it and when. Only a pending request can be revoked; one
-- that another workstation has charged or revoked in the meantime is refused
-- with a message saying so, and stays as it is.
-- @RequestID: the ward request (column "Request ID" of the pending list)
-- @UserID: employee code of the clerk
-- returns: RequestID, Status
SELECT raise_error('Request ' || @RequestID || ' is not on file.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbNurseRequest WHERE RequestID = @RequestID);
SELECT raise_error('Request ' || @RequestID || ' is no longer pending: it was charged on '
                   || coalesce(tsql_convert('varchar(20)', ServedDate, 100), '?') || ' and cannot be revoked.')
FROM RADIOLOGY..tbNurseRequest WHERE RequestID = @RequestID AND Status = 'S';
SELECT raise_error('Request ' || @RequestID || ' is no longer pending: it was revoked on '
                   || coalesce(tsql_convert('varchar(20)', RevokedDate, 100), '?') || ' by ' || coalesce(RevokedBy, '') || '.')
FROM RADIOLOGY..tbNurseRequest WHERE RequestID = @RequestID AND Status = 'R';
SELECT raise_error('Request ' || @RequestID || ' is no longer pending and cannot be revoked.')
FROM RADIOLOGY..tbNurseRequest WHERE RequestID = @RequestID AND Status <> 'P';
UPDATE RADIOLOGY..tbNurseRequest
SET Status = 'R', RevokedBy = @UserID, RevokedDate = getdate()
WHERE RequestID = @RequestID AND Status = 'P';
SELECT RequestID, Status FROM RADIOLOGY..tbNurseRequest WHERE RequestID = @RequestID;
