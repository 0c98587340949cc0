import { combineReducers, type ThunkAction, type UnknownAction } from "@reduxjs/toolkit";
import { mainReducer } from "./mainSlice";
import { timelineReducer } from "./timelineSlice";
import { navigationReducer } from "./navigationSlice";
import { windows3dReducer } from "./windows3dSlice";
import { isMainReducer } from "./isMainSlice";
import { settingsReducer } from "./settingsSlice";
import { noticesReducer } from "../notice/noticesSlice";

export const rootReducer = combineReducers({
  main: mainReducer,
  timeline: timelineReducer,
  navigation: navigationReducer,
  windows3d: windows3dReducer,
  is_main: isMainReducer,
  settings: settingsReducer,
  notices: noticesReducer,
});

export type RootState = ReturnType<typeof rootReducer>;

export type AppThunk<Result = void> = ThunkAction<Result, RootState, unknown, UnknownAction>;
