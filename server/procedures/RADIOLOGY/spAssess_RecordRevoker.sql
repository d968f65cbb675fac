-- RADIOLOGY..spAssess_RecordRevoker
-- Records who revoked an assessment line, sent right after
-- RADIOLOGY..spAssess_Revoke in the same transaction (its documented call
-- names no user). Only a revoked line without a revoker takes one.
-- @TransNum: the line's key
-- @UserID: employee code of the clerk who revoked it
-- returns: nothing
UPDATE BILLING..tbCashAssessment
SET RevokedBy = @UserID
WHERE TransNum = trim(@TransNum) AND Status = 'R' AND isnull(RevokedBy, '') = '';
