# The device probe's messages in its five languages.
LANGUAGE 1033
STRING 4001 "Warning"
STRING 4002 "Error"
STRING 4003 "An internal error has occurred."
STRING 4004 "Internal error. The computer may not have sufficient virtual memory."
STRING 4005 "No network connection. Unable to get printer information."
STRING 4006 "Use the web browser to view the printer status. \nThe current PC environment is unable to display Printer Status. \nCheck the network settings of Windows."
STRING 4101 "Unable to get printer information from the selected printer.\n\nYou may get the printer information using one of the following methods.\n\n Enter the address of the known printer. \n Select another printer that is found."
STRING 4102 "Unable to get printer information from the specified printer address. \n\nCheck the following. \n\n Did you enter the address correctly? \n Have you switched on the power of the printer? \n Is the network connected correctly? \n Is this driver compatible with the printer?"
STRING 4103 "Unable to find %s printer from the network."
STRING 4104 "Incorrect address specified."
STRING 4105 "Select a printer that you want to get the printer information from the list."
STRING 4106 "Invalid value in Community name. Specify within a range of 0 to 32 alphanumeric characters."
LANGUAGE 1041
STRING 4001 "警告"
STRING 4002 "エラー"
STRING 4003 "内部エラーが発生しました。"
STRING 4004 "内部エラーです。仮想メモリが不足している可能性があります。"
STRING 4005 "ネットワークに接続されていません。プリンター情報を取得できません。"
STRING 4006 "プリンターの状態は Web ブラウザーで確認してください。\n現在の PC 環境ではプリンターの状態を表示できません。\nWindows のネットワーク設定を確認してください。"
STRING 4101 "選択したプリンターからプリンター情報を取得できません。\n\n次のいずれかの方法でプリンター情報を取得できます。\n\n 既知のプリンターのアドレスを入力する。\n 見つかった別のプリンターを選択する。"
STRING 4102 "指定したプリンターアドレスからプリンター情報を取得できません。\n\n次の点を確認してください。\n\n アドレスは正しく入力されていますか?\n プリンターの電源は入っていますか?\n ネットワークは正しく接続されていますか?\n このドライバーはプリンターに対応していますか?"
STRING 4103 "ネットワーク上に %s プリンターが見つかりません。"
STRING 4104 "アドレスが正しくありません。"
STRING 4105 "プリンター情報を取得するプリンターを一覧から選択してください。"
STRING 4106 "コミュニティ名の値が正しくありません。0 から 32 文字の英数字で指定してください。"
LANGUAGE 1042
STRING 4001 "경고"
STRING 4002 "오류"
STRING 4003 "내부 오류가 발생했습니다."
STRING 4004 "내부 오류입니다. 가상 메모리가 부족할 수 있습니다."
STRING 4005 "네트워크에 연결되어 있지 않습니다. 프린터 정보를 가져올 수 없습니다."
STRING 4006 "웹 브라우저에서 프린터 상태를 확인하십시오.\n현재 PC 환경에서는 프린터 상태를 표시할 수 없습니다.\nWindows의 네트워크 설정을 확인하십시오."
STRING 4101 "선택한 프린터에서 프린터 정보를 가져올 수 없습니다.\n\n다음 방법 중 하나로 프린터 정보를 가져올 수 있습니다.\n\n 알고 있는 프린터의 주소를 입력합니다.\n 찾은 다른 프린터를 선택합니다."
STRING 4102 "지정한 프린터 주소에서 프린터 정보를 가져올 수 없습니다.\n\n다음을 확인하십시오.\n\n 주소를 올바르게 입력했습니까?\n 프린터 전원이 켜져 있습니까?\n 네트워크가 올바르게 연결되어 있습니까?\n 이 드라이버가 프린터와 호환됩니까?"
STRING 4103 "네트워크에서 %s 프린터를 찾을 수 없습니다."
STRING 4104 "주소가 올바르지 않습니다."
STRING 4105 "프린터 정보를 가져올 프린터를 목록에서 선택하십시오."
STRING 4106 "커뮤니티 이름 값이 올바르지 않습니다. 0에서 32자의 영숫자로 지정하십시오."
LANGUAGE 1028
STRING 4001 "警告"
STRING 4002 "錯誤"
STRING 4003 "發生內部錯誤。"
STRING 4004 "內部錯誤。電腦的虛擬記憶體可能不足。"
STRING 4005 "沒有網路連線。無法取得印表機資訊。"
STRING 4006 "請使用網頁瀏覽器檢視印表機狀態。\n目前的電腦環境無法顯示印表機狀態。\n請檢查 Windows 的網路設定。"
STRING 4101 "無法從選取的印表機取得印表機資訊。\n\n您可以使用下列其中一種方法取得印表機資訊。\n\n 輸入已知印表機的位址。\n 選取找到的其他印表機。"
STRING 4102 "無法從指定的印表機位址取得印表機資訊。\n\n請檢查下列事項。\n\n 位址是否輸入正確?\n 印表機電源是否已開啟?\n 網路是否正確連線?\n 此驅動程式是否與印表機相容?"
STRING 4103 "在網路上找不到 %s 印表機。"
STRING 4104 "指定的位址不正確。"
STRING 4105 "請從清單中選取要取得印表機資訊的印表機。"
STRING 4106 "社群名稱的值無效。請以 0 到 32 個英數字元指定。"
LANGUAGE 2052
STRING 4001 "警告"
STRING 4002 "错误"
STRING 4003 "发生内部错误。"
STRING 4004 "内部错误。计算机的虚拟内存可能不足。"
STRING 4005 "没有网络连接。无法获取打印机信息。"
STRING 4006 "请使用网页浏览器查看打印机状态。\n当前的电脑环境无法显示打印机状态。\n请检查 Windows 的网络设置。"
STRING 4101 "无法从所选打印机获取打印机信息。\n\n您可以使用以下方法之一获取打印机信息。\n\n 输入已知打印机的地址。\n 选择找到的其他打印机。"
STRING 4102 "无法从指定的打印机地址获取打印机信息。\n\n请检查以下各项。\n\n 地址是否输入正确?\n 打印机电源是否已打开?\n 网络是否正确连接?\n 此驱动程序是否与打印机兼容?"
STRING 4103 "在网络上找不到 %s 打印机。"
STRING 4104 "指定的地址不正确。"
STRING 4105 "请从列表中选择要获取打印机信息的打印机。"
STRING 4106 "团体名称的值无效。请以 0 到 32 个字母数字字符指定。"

# The probe's dialogs in the five languages: the progress dialogs, the
# search details and the wizard's pages.
LANGUAGE 1033
DIALOG 3102 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "Searching for a Printer"
  FONT 8 "MS Shell Dlg"
  LTEXT "Searching printer..." 65535 10 10 166 10
  PUSHBUTTON "Cancel" 2 68 32 50 14
END
DIALOG 3103 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "Get Printer Information"
  FONT 8 "MS Shell Dlg"
  LTEXT "Getting information from printer..." 65535 10 10 166 10
  PUSHBUTTON "Cancel" 2 68 32 50 14
END
DIALOG 3101 0 0 200 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "Search Details"
  FONT 8 "MS Shell Dlg"
  AUTORADIOBUTTON "TCP/&IP" 3204 10 10 80 10
  AUTORADIOBUTTON "IP&X" 3205 100 10 80 10
  AUTOCHECKBOX "Specify Br&oadcast Address" 3206 10 28 180 10
  EDITTEXT 3301 20 44 30 12 ES_NUMBER
  EDITTEXT 3302 60 44 30 12 ES_NUMBER
  EDITTEXT 3303 100 44 30 12 ES_NUMBER
  EDITTEXT 3304 140 44 30 12 ES_NUMBER
  DEFPUSHBUTTON "OK" 1 86 78 50 14
  PUSHBUTTON "Cancel" 2 142 78 50 14
END
DIALOG 3002 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Printer Searching Method"
  FONT 8 "MS Shell Dlg"
  LTEXT "Printer Searching Method" 2103 21 1 275 12
  LTEXT "Unable to detect printer automatically from the connected port." 2104 21 16 275 10
  LTEXT "Allows you to search the printer or specify the printer address to get the printer information.\n\nIf broadcast is selected, click Next to start searching for the printer. " 2105 21 28 275 34
  AUTORADIOBUTTON "Broad&cast" 3202 21 66 120 10
  PUSHBUTTON "Search De&tails" 3201 160 64 80 14
  AUTORADIOBUTTON "Specify &Address" 3203 21 82 120 10
  LTEXT "Enter the community name if it is necessary to set the SNMP community name." 3307 21 98 275 18
  LTEXT "Co&mmunity Name" 3308 21 121 80 10
  EDITTEXT 3309 105 119 120 12 ES_AUTOHSCROLL
END
DIALOG 3003 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Select Printer"
  FONT 8 "MS Shell Dlg"
  LTEXT "Select Printer" 2103 21 1 275 12
  LTEXT "The following printers have been found from the network." 2104 21 16 275 10
  LTEXT "Select the printer and click Finish.\nPrinter information will be retrieved from the printer." 2105 21 28 275 20
  LTEXT "Searched Printers" 2106 21 52 275 10
  LISTBOX 3401 21 64 275 74 LBS_USETABSTOPS|WS_VSCROLL|WS_HSCROLL
END
DIALOG 3004 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Specify Address"
  FONT 8 "MS Shell Dlg"
  LTEXT "Specify Address" 2103 21 1 275 12
  LTEXT "Enter the address of the printer." 2104 21 16 275 10
  LTEXT "Select a protocol to specify printer, then enter the printer address and click Finish.\nInformation on a specified printer will be obtained.\nObtain the printer address by printing Printer Settings List from the printer." 2105 21 28 275 40
  LTEXT "Examples: 192.168.0.10, fe80::1, printer01" 2107 21 70 275 10
  AUTORADIOBUTTON "Printer Name or &IP Address" 3204 21 86 130 10
  EDITTEXT 3350 155 84 140 12 ES_AUTOHSCROLL
  AUTORADIOBUTTON "IP&X" 3205 21 104 130 10
  EDITTEXT 3305 155 102 50 12 ES_UPPERCASE
  EDITTEXT 3306 210 102 85 12 ES_UPPERCASE
END
LANGUAGE 1041
DIALOG 3101 0 0 200 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "検索の詳細"
  FONT 9 "ＭＳ Ｐゴシック"
  AUTORADIOBUTTON "TCP/&IP" 3204 10 10 80 10
  AUTORADIOBUTTON "IP&X" 3205 100 10 80 10
  AUTOCHECKBOX "ブロードキャスト アドレスを指定する(&O)" 3206 10 28 180 10
  EDITTEXT 3301 20 44 30 12 ES_NUMBER
  EDITTEXT 3302 60 44 30 12 ES_NUMBER
  EDITTEXT 3303 100 44 30 12 ES_NUMBER
  EDITTEXT 3304 140 44 30 12 ES_NUMBER
  DEFPUSHBUTTON "OK" 1 86 78 50 14
  PUSHBUTTON "キャンセル" 2 142 78 50 14
END
DIALOG 3002 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "プリンターの検索方法"
  FONT 9 "ＭＳ Ｐゴシック"
  LTEXT "プリンターの検索方法" 2103 21 1 275 12
  LTEXT "接続先ポートからプリンターを自動的に検出できませんでした。" 2104 21 16 275 10
  LTEXT "プリンターを検索するか、プリンターのアドレスを指定して、プリンター情報を取得します。\n\nブロードキャストを選んだ場合は、[次へ] をクリックするとプリンターの検索を始めます。" 2105 21 28 275 34
  AUTORADIOBUTTON "ブロードキャスト(&C)" 3202 21 66 120 10
  PUSHBUTTON "検索の詳細(&T)" 3201 160 64 80 14
  AUTORADIOBUTTON "アドレスを指定する(&A)" 3203 21 82 120 10
  LTEXT "SNMP コミュニティ名を設定する必要がある場合は、コミュニティ名を入力してください。" 3307 21 98 275 18
  LTEXT "コミュニティ名(&M)" 3308 21 121 80 10
  EDITTEXT 3309 105 119 120 12 ES_AUTOHSCROLL
END
DIALOG 3003 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "プリンターの選択"
  FONT 9 "ＭＳ Ｐゴシック"
  LTEXT "プリンターの選択" 2103 21 1 275 12
  LTEXT "ネットワーク上で次のプリンターが見つかりました。" 2104 21 16 275 10
  LTEXT "プリンターを選んで [完了] をクリックしてください。\nプリンターからプリンター情報を取得します。" 2105 21 28 275 20
  LTEXT "検索されたプリンター" 2106 21 52 275 10
  LISTBOX 3401 21 64 275 74 LBS_USETABSTOPS|WS_VSCROLL|WS_HSCROLL
END
DIALOG 3004 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "アドレスの指定"
  FONT 9 "ＭＳ Ｐゴシック"
  LTEXT "アドレスの指定" 2103 21 1 275 12
  LTEXT "プリンターのアドレスを入力してください。" 2104 21 16 275 10
  LTEXT "プロトコルを選んでプリンターのアドレスを入力し、[完了] をクリックしてください。\n指定したプリンターの情報を取得します。\nプリンターのアドレスは、プリンターから設定リストを印刷して確認できます。" 2105 21 28 275 40
  LTEXT "例: 192.168.0.10、fe80::1、printer01" 2107 21 70 275 10
  AUTORADIOBUTTON "プリンター名または IP アドレス(&I)" 3204 21 86 130 10
  EDITTEXT 3350 155 84 140 12 ES_AUTOHSCROLL
  AUTORADIOBUTTON "IP&X" 3205 21 104 130 10
  EDITTEXT 3305 155 102 50 12 ES_UPPERCASE
  EDITTEXT 3306 210 102 85 12 ES_UPPERCASE
END
DIALOG 3102 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "プリンターの検索"
  FONT 9 "ＭＳ Ｐゴシック"
  LTEXT "プリンターを検索しています..." 65535 10 10 166 10
  PUSHBUTTON "キャンセル" 2 68 32 50 14
END
DIALOG 3103 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "プリンター情報の取得"
  FONT 9 "ＭＳ Ｐゴシック"
  LTEXT "プリンターから情報を取得しています..." 65535 10 10 166 10
  PUSHBUTTON "キャンセル" 2 68 32 50 14
END
LANGUAGE 1042
DIALOG 3101 0 0 200 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "검색 세부 정보"
  FONT 8 "MS Shell Dlg"
  AUTORADIOBUTTON "TCP/&IP" 3204 10 10 80 10
  AUTORADIOBUTTON "IP&X" 3205 100 10 80 10
  AUTOCHECKBOX "브로드캐스트 주소 지정(&O)" 3206 10 28 180 10
  EDITTEXT 3301 20 44 30 12 ES_NUMBER
  EDITTEXT 3302 60 44 30 12 ES_NUMBER
  EDITTEXT 3303 100 44 30 12 ES_NUMBER
  EDITTEXT 3304 140 44 30 12 ES_NUMBER
  DEFPUSHBUTTON "확인" 1 86 78 50 14
  PUSHBUTTON "취소" 2 142 78 50 14
END
DIALOG 3002 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "프린터 검색 방법"
  FONT 8 "MS Shell Dlg"
  LTEXT "프린터 검색 방법" 2103 21 1 275 12
  LTEXT "연결된 포트에서 프린터를 자동으로 찾을 수 없습니다." 2104 21 16 275 10
  LTEXT "프린터를 검색하거나 프린터 주소를 지정하여 프린터 정보를 가져옵니다.\n\n브로드캐스트를 선택한 경우 [다음]을 클릭하면 프린터 검색을 시작합니다." 2105 21 28 275 34
  AUTORADIOBUTTON "브로드캐스트(&C)" 3202 21 66 120 10
  PUSHBUTTON "검색 세부 정보(&T)" 3201 160 64 80 14
  AUTORADIOBUTTON "주소 지정(&A)" 3203 21 82 120 10
  LTEXT "SNMP 커뮤니티 이름을 설정해야 하는 경우 커뮤니티 이름을 입력하십시오." 3307 21 98 275 18
  LTEXT "커뮤니티 이름(&M)" 3308 21 121 80 10
  EDITTEXT 3309 105 119 120 12 ES_AUTOHSCROLL
END
DIALOG 3003 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "프린터 선택"
  FONT 8 "MS Shell Dlg"
  LTEXT "프린터 선택" 2103 21 1 275 12
  LTEXT "네트워크에서 다음 프린터를 찾았습니다." 2104 21 16 275 10
  LTEXT "프린터를 선택하고 [마침]을 클릭하십시오.\n프린터에서 프린터 정보를 가져옵니다." 2105 21 28 275 20
  LTEXT "검색된 프린터" 2106 21 52 275 10
  LISTBOX 3401 21 64 275 74 LBS_USETABSTOPS|WS_VSCROLL|WS_HSCROLL
END
DIALOG 3004 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "주소 지정"
  FONT 8 "MS Shell Dlg"
  LTEXT "주소 지정" 2103 21 1 275 12
  LTEXT "프린터 주소를 입력하십시오." 2104 21 16 275 10
  LTEXT "프로토콜을 선택하고 프린터 주소를 입력한 다음 [마침]을 클릭하십시오.\n지정한 프린터의 정보를 가져옵니다.\n프린터 주소는 프린터에서 설정 목록을 인쇄하여 확인할 수 있습니다." 2105 21 28 275 40
  LTEXT "예: 192.168.0.10, fe80::1, printer01" 2107 21 70 275 10
  AUTORADIOBUTTON "프린터 이름 또는 IP 주소(&I)" 3204 21 86 130 10
  EDITTEXT 3350 155 84 140 12 ES_AUTOHSCROLL
  AUTORADIOBUTTON "IP&X" 3205 21 104 130 10
  EDITTEXT 3305 155 102 50 12 ES_UPPERCASE
  EDITTEXT 3306 210 102 85 12 ES_UPPERCASE
END
DIALOG 3102 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "프린터 검색"
  FONT 8 "MS Shell Dlg"
  LTEXT "프린터를 검색하는 중..." 65535 10 10 166 10
  PUSHBUTTON "취소" 2 68 32 50 14
END
DIALOG 3103 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "프린터 정보 가져오기"
  FONT 8 "MS Shell Dlg"
  LTEXT "프린터에서 정보를 가져오는 중..." 65535 10 10 166 10
  PUSHBUTTON "취소" 2 68 32 50 14
END
LANGUAGE 1028
DIALOG 3101 0 0 200 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "搜尋詳細資料"
  FONT 8 "MS Shell Dlg"
  AUTORADIOBUTTON "TCP/&IP" 3204 10 10 80 10
  AUTORADIOBUTTON "IP&X" 3205 100 10 80 10
  AUTOCHECKBOX "指定廣播位址(&O)" 3206 10 28 180 10
  EDITTEXT 3301 20 44 30 12 ES_NUMBER
  EDITTEXT 3302 60 44 30 12 ES_NUMBER
  EDITTEXT 3303 100 44 30 12 ES_NUMBER
  EDITTEXT 3304 140 44 30 12 ES_NUMBER
  DEFPUSHBUTTON "確定" 1 86 78 50 14
  PUSHBUTTON "取消" 2 142 78 50 14
END
DIALOG 3002 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "印表機搜尋方式"
  FONT 8 "MS Shell Dlg"
  LTEXT "印表機搜尋方式" 2103 21 1 275 12
  LTEXT "無法從連接的連接埠自動偵測印表機。" 2104 21 16 275 10
  LTEXT "您可以搜尋印表機，或指定印表機位址，以取得印表機資訊。\n\n若選取廣播，請按 [下一步] 開始搜尋印表機。" 2105 21 28 275 34
  AUTORADIOBUTTON "廣播(&C)" 3202 21 66 120 10
  PUSHBUTTON "搜尋詳細資料(&T)" 3201 160 64 80 14
  AUTORADIOBUTTON "指定位址(&A)" 3203 21 82 120 10
  LTEXT "若需要設定 SNMP 社群名稱，請輸入社群名稱。" 3307 21 98 275 18
  LTEXT "社群名稱(&M)" 3308 21 121 80 10
  EDITTEXT 3309 105 119 120 12 ES_AUTOHSCROLL
END
DIALOG 3003 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "選取印表機"
  FONT 8 "MS Shell Dlg"
  LTEXT "選取印表機" 2103 21 1 275 12
  LTEXT "在網路上找到下列印表機。" 2104 21 16 275 10
  LTEXT "請選取印表機並按 [完成]。\n將從印表機取得印表機資訊。" 2105 21 28 275 20
  LTEXT "搜尋到的印表機" 2106 21 52 275 10
  LISTBOX 3401 21 64 275 74 LBS_USETABSTOPS|WS_VSCROLL|WS_HSCROLL
END
DIALOG 3004 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "指定位址"
  FONT 8 "MS Shell Dlg"
  LTEXT "指定位址" 2103 21 1 275 12
  LTEXT "請輸入印表機的位址。" 2104 21 16 275 10
  LTEXT "請選取通訊協定，輸入印表機位址後按 [完成]。\n將取得指定印表機的資訊。\n印表機位址可從印表機列印設定清單查得。" 2105 21 28 275 40
  LTEXT "範例: 192.168.0.10、fe80::1、printer01" 2107 21 70 275 10
  AUTORADIOBUTTON "印表機名稱或 IP 位址(&I)" 3204 21 86 130 10
  EDITTEXT 3350 155 84 140 12 ES_AUTOHSCROLL
  AUTORADIOBUTTON "IP&X" 3205 21 104 130 10
  EDITTEXT 3305 155 102 50 12 ES_UPPERCASE
  EDITTEXT 3306 210 102 85 12 ES_UPPERCASE
END
DIALOG 3102 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "搜尋印表機"
  FONT 8 "MS Shell Dlg"
  LTEXT "正在搜尋印表機..." 65535 10 10 166 10
  PUSHBUTTON "取消" 2 68 32 50 14
END
DIALOG 3103 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "取得印表機資訊"
  FONT 8 "MS Shell Dlg"
  LTEXT "正在從印表機取得資訊..." 65535 10 10 166 10
  PUSHBUTTON "取消" 2 68 32 50 14
END
LANGUAGE 2052
DIALOG 3101 0 0 200 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "搜索详细信息"
  FONT 8 "MS Shell Dlg"
  AUTORADIOBUTTON "TCP/&IP" 3204 10 10 80 10
  AUTORADIOBUTTON "IP&X" 3205 100 10 80 10
  AUTOCHECKBOX "指定广播地址(&O)" 3206 10 28 180 10
  EDITTEXT 3301 20 44 30 12 ES_NUMBER
  EDITTEXT 3302 60 44 30 12 ES_NUMBER
  EDITTEXT 3303 100 44 30 12 ES_NUMBER
  EDITTEXT 3304 140 44 30 12 ES_NUMBER
  DEFPUSHBUTTON "确定" 1 86 78 50 14
  PUSHBUTTON "取消" 2 142 78 50 14
END
DIALOG 3002 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "打印机搜索方式"
  FONT 8 "MS Shell Dlg"
  LTEXT "打印机搜索方式" 2103 21 1 275 12
  LTEXT "无法从连接的端口自动检测打印机。" 2104 21 16 275 10
  LTEXT "您可以搜索打印机，或指定打印机地址，以获取打印机信息。\n\n如果选择广播，请单击 [下一步] 开始搜索打印机。" 2105 21 28 275 34
  AUTORADIOBUTTON "广播(&C)" 3202 21 66 120 10
  PUSHBUTTON "搜索详细信息(&T)" 3201 160 64 80 14
  AUTORADIOBUTTON "指定地址(&A)" 3203 21 82 120 10
  LTEXT "如果需要设置 SNMP 团体名称，请输入团体名称。" 3307 21 98 275 18
  LTEXT "团体名称(&M)" 3308 21 121 80 10
  EDITTEXT 3309 105 119 120 12 ES_AUTOHSCROLL
END
DIALOG 3003 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "选择打印机"
  FONT 8 "MS Shell Dlg"
  LTEXT "选择打印机" 2103 21 1 275 12
  LTEXT "在网络上找到了以下打印机。" 2104 21 16 275 10
  LTEXT "请选择打印机并单击 [完成]。\n将从打印机获取打印机信息。" 2105 21 28 275 20
  LTEXT "搜索到的打印机" 2106 21 52 275 10
  LISTBOX 3401 21 64 275 74 LBS_USETABSTOPS|WS_VSCROLL|WS_HSCROLL
END
DIALOG 3004 0 0 317 143
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "指定地址"
  FONT 8 "MS Shell Dlg"
  LTEXT "指定地址" 2103 21 1 275 12
  LTEXT "请输入打印机的地址。" 2104 21 16 275 10
  LTEXT "请选择协议，输入打印机地址后单击 [完成]。\n将获取指定打印机的信息。\n打印机地址可通过从打印机打印设置列表获得。" 2105 21 28 275 40
  LTEXT "示例: 192.168.0.10、fe80::1、printer01" 2107 21 70 275 10
  AUTORADIOBUTTON "打印机名称或 IP 地址(&I)" 3204 21 86 130 10
  EDITTEXT 3350 155 84 140 12 ES_AUTOHSCROLL
  AUTORADIOBUTTON "IP&X" 3205 21 104 130 10
  EDITTEXT 3305 155 102 50 12 ES_UPPERCASE
  EDITTEXT 3306 210 102 85 12 ES_UPPERCASE
END
DIALOG 3102 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "搜索打印机"
  FONT 8 "MS Shell Dlg"
  LTEXT "正在搜索打印机..." 65535 10 10 166 10
  PUSHBUTTON "取消" 2 68 32 50 14
END
DIALOG 3103 0 0 186 54
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "获取打印机信息"
  FONT 8 "MS Shell Dlg"
  LTEXT "正在从打印机获取信息..." 65535 10 10 166 10
  PUSHBUTTON "取消" 2 68 32 50 14
END

# The wizard's icon (drawn for the probe: a printer under a magnifier).
ICON 2001 "wizard.ico"
