#pragma once
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/services.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
