-- RADIOLOGY..spRadio_DeleteSchedule
-- Deletes a booking of the department. Refused when there is no such booking
-- (deleted meanwhile by another workstation, or nothing chosen).
-- @SeqNum: the booking's sequence number
-- @RevenueID: the department
-- returns: nothing
-- when: NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = trim(@SeqNum) AND RevenueID = trim(@RevenueID))
SELECT raise_error('Booking ' || trim(@SeqNum) || ' is not on file; it may have been deleted already.');
DELETE FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = trim(@SeqNum) AND RevenueID = trim(@RevenueID);
