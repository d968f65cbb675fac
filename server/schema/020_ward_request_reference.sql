-- A charge names the ward request it serves by admission, exam and the ward's
-- reference: the charge procedures look it up on every such line.
CREATE INDEX RADIOLOGY..ixNurseRequestRef ON RADIOLOGY..tbNurseRequest(IDNum, ItemID, RequestRef);
