#pragma once

#include <QString>

// The main window's own statements.
namespace tavrix::MainStatements {

QString hospitalInfo();
QString departmentOptions(const QString& revenueId);
QString dischargeNoticeCount(const QString& revenueId);

} // namespace tavrix::MainStatements
