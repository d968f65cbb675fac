-- Cash receipts: the lines still to be taken up are few among all ever paid,
-- and the cash list reads only those.
CREATE INDEX BILLING..ixReceiptDetailWaiting ON BILLING..tbCashReceiptDetail(ORNumber) WHERE Served = 0;
