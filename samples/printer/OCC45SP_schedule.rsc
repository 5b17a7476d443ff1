# The device settings: the quiet hours of the status notices.
STRING 4790 "Quiet Hours"
STRING 4795 "Quiet from"
STRING 4796 "Quiet until"
STRING 4799 "Quiet on"
STRING 4772 "Every day"
STRING 4773 "Weekdays"
STRING 4774 "Weekends"
DIALOG 4790 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Quiet Hours"
  FONT 8 "MS Shell Dlg"
  LTEXT "Status notices stay quiet between these times of day." -1 7 7 238 8
  LTEXT "Quiet &from:" 4792 7 26 60 8
  CONTROL "" 4791 SysDateTimePick32 DTS_TIMEFORMAT|DTS_UPDOWN|WS_TABSTOP 70 24 70 14
  LTEXT "Quiet &until:" 4794 7 46 60 8
  CONTROL "" 4793 SysDateTimePick32 DTS_TIMEFORMAT|DTS_UPDOWN|WS_TABSTOP 70 44 70 14
  LTEXT "Quiet &on:" 4798 7 66 60 8
  COMBOBOX 4797 70 64 110 60 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
END
