/*
 * Names the generic ordered list for this game's SavedDataTU amounts.
 */
#pragma once
#include "game/meta/SavedDataTU.h"
#include "game/meta/TransactionUnitList.h"

struct SavedDataTUList : Toolkit::TransactionUnitList<SavedDataTU> {};
