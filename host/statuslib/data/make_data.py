#!/usr/bin/env python3
# Writes the recorded agent data of the tests (*.snmprec, sorted by object
# identifier as snmpsim reads them), shaped as printers answer over the
# standard MIBs: the sample printer printing with jobs and alerts, idle,
# down, warming up, one with damaged answers, one that breaks a walk, and
# a printer of another model.
#   cd host/statuslib/data && python3 make_data.py

def key(o): return [int(x) for x in o.split('.')]
def write(name, recs, swap=None):
    rows=sorted(recs.items(), key=lambda kv: key(kv[0]))
    if swap:  # two objects out of order: the agent then answers a walk backwards
        a,b=[i for i,(o,_) in enumerate(rows) if o in swap]
        rows[a],rows[b]=rows[b],rows[a]
    with open(name,'w') as f:
        for o,(t,v) in rows:
            f.write(f"{o}|{t}|{v}\n")
def dt(y,mo,d,h,mi,s): return '4x', '%04x%02x%02x%02x%02x%02x00' % (y,mo,d,h,mi,s)
SYS='1.3.6.1.2.1.1'; HRD='1.3.6.1.2.1.25.3.2.1'; HRP='1.3.6.1.2.1.25.3.5.1'
INP='1.3.6.1.2.1.43.8.2.1'; SUP='1.3.6.1.2.1.43.11.1.1'; COL='1.3.6.1.2.1.43.12.1.1.4'; ALR='1.3.6.1.2.1.43.18.1.1'
JOB='1.3.6.1.4.1.2699.1.1.1.3.1.1'; ATT='1.3.6.1.4.1.2699.1.1.1.4.1.1'
FIN='1.3.6.1.2.1.43.30.1.1'; FINATTR='1.3.6.1.2.1.43.33.1.1'
HR_PRINTER='1.3.6.1.2.1.25.3.1.5'; HR_NETWORK='1.3.6.1.2.1.25.3.1.4'
# As a printer reports itself: its system group, and the Host Resources
# device table with the printer device (its model in hrDeviceDescr, its
# row in hrPrinterTable) and the network interface beside it.
def base(status, devstatus, errbits, model='OC-MFP C45', name='OFFICE-C45', descr='Office Colour MFP C45'):
    r={}
    r[SYS+'.1.0']=('4',descr)
    r[SYS+'.2.0']=('6','1.3.6.1.2.1.43')
    r[SYS+'.4.0']=('4','Print room')
    r[SYS+'.5.0']=('4',name)
    r[SYS+'.6.0']=('4','Floor 2')
    for d,(typ,text,st) in {1:(HR_PRINTER,model,devstatus),2:(HR_NETWORK,'Network interface',2)}.items():
        r[f'{HRD}.1.{d}']=('2',str(d)); r[f'{HRD}.2.{d}']=('6',typ); r[f'{HRD}.3.{d}']=('4',text)
        r[f'{HRD}.5.{d}']=('2',str(st))
    r[HRP+'.1.1']=('2',str(status))
    r[HRP+'.2.1']=('4x',errbits)
    return r
def finisher(r,i,typ,descr):
    p=lambda c: f'{FIN}.{c}.1.{i}'
    r[p(2)]=('2',str(typ)); r[p(3)]=('2','3'); r[p(8)]=('4',descr); r[p(9)]=('2','2')
# A device attribute of finisher i as an integer (prtFinDeviceAttributeTable).
def finattr(r,i,typ,value):
    p=lambda c: f'{FINATTR}.{c}.1.{i}.{typ}.1'
    r[p(3)]=('2',str(value)); r[p(4)]=('4','')
def tray(r,i,typ,name,unit,fd,xd,fc,xc,mx,lvl,mtype,color):
    p=lambda c: f'{INP}.{c}.1.{i}'
    r[p(2)]=('2',str(typ)); r[p(3)]=('2',str(unit)); r[p(4)]=('2',str(fd)); r[p(5)]=('2',str(xd))
    r[p(6)]=('2',str(fc)); r[p(7)]=('2',str(xc)); r[p(8)]=('2','8'); r[p(9)]=('2',str(mx)); r[p(10)]=('2',str(lvl))
    r[p(13)]=('4',name); r[p(21)]=('4',mtype); r[p(22)]=('4',color)
def toner(r,i,typ,colorant,descr,mx,lvl,cname=None):
    p=lambda c: f'{SUP}.{c}.1.{i}'
    r[p(3)]=('2',str(colorant)); r[p(5)]=('2',str(typ)); r[p(6)]=('4',descr); r[p(8)]=('2',str(mx)); r[p(9)]=('2',str(lvl))
    if cname: r[f'{COL}.1.{colorant}']=('4',cname)
def alert(r,i,sev,group,gidx,code,descr):
    p=lambda c: f'{ALR}.{c}.1.{i}'
    r[p(2)]=('2',str(sev)); r[p(4)]=('2',str(group)); r[p(5)]=('2',str(gidx)); r[p(6)]=('2','0'); r[p(7)]=('2',str(code)); r[p(8)]=('4',descr)
def job(r,j,state,name,owner,sub=None,comp=None,account=None,service=4,writable=False):
    # Every job's state can be set (a cancel), as a printer's would change.
    r[f'{JOB}.2.1.{j}']=('2:writecache','value=%d'%state)
    r[f'{JOB}.9.1.{j}']=('4',owner)
    a=lambda c,t: f'{ATT}.{c}.1.{j}.{t}.1'
    r[a(4,23)]=('4',name); r[a(3,24)]=('2',str(service))
    if account: r[a(4,21)]=('4',account)
    if sub: r[a(4,191)]=dt(*sub)
    if comp: r[a(4,194)]=dt(*comp)
# printing: jobs, alerts, five trays (tray 3's level unknown to the
# printer), four toners (yellow: "at least one unit remains") and a waste
# box, a stapling finisher and a booklet maker (saddle stitch, 3) that
# stitches up to 20 sheets (maximumSheets, 8), 1 GB of memory
# (hrMemorySize, in KiB)
r=base(4,3,'6004')
r['1.3.6.1.2.1.25.2.2.0']=('2','1048576')
tray(r,1,3,'Tray 1',3,110000,85000,-1,-1,500,0,'stationery','white')
tray(r,2,3,'Tray 2',4,297000,210000,297000,210000,500,350,'stationery','white')
tray(r,3,3,'Tray 3',4,420000,297000,-1,-1,1000,-2,'recycled','blue')
tray(r,4,5,'Bypass Tray',4,148000,105000,-1,-1,100,-3,'stationery','white')
tray(r,5,4,'Large Capacity Tray',4,200000,100000,-1,-1,2000,2000,'thick','yellow')
toner(r,1,3,1,'Cyan Toner',100,80,'cyan'); toner(r,2,3,2,'Magenta Toner',100,60,'magenta')
toner(r,3,3,3,'Yellow Toner',100,-3,'yellow'); toner(r,4,3,4,'Black Toner',100,5,'black')
finisher(r,1,5,'Staple finisher')
finisher(r,2,3,'Booklet maker'); finattr(r,2,8,20)
toner(r,5,4,0,'Waste Toner Box',100,30)
alert(r,1,3,8,1,808,'Tray 1 empty'); alert(r,2,4,11,4,1104,'Black toner low'); alert(r,3,4,5,1,2,'Unknown event')
D=(2026,12,19)
job(r,101,5,'Quarterly report.pdf','alice',sub=D+(9,58,0))
job(r,102,3,'Invoice 4711','bob',sub=D+(10,1,0),account='acct-bob',writable=True)
job(r,103,4,'Poster','alice',sub=D+(10,2,30))
job(r,104,3,'Fax to sales','carol',sub=D+(10,3,0),service=16)
job(r,90,9,'Memo','alice',sub=D+(9,50,0),comp=D+(10,0,0))
job(r,91,7,'Draft','bob',sub=D+(9,51,0),comp=D+(10,5,0))
job(r,92,8,'Big scan','carol',sub=D+(9,52,0),comp=D+(10,0,0))
job(r,93,9,'','alice')
write('printing.snmprec', r)
# broken walk: the printer above, with its alert table answered out of
# order (the second alert's code before the first's)
write('broken-walk.snmprec', r, swap={f'{ALR}.7.1.1', f'{ALR}.7.1.2'})
# idle: ready, no alerts, no jobs, two trays, one toner
r=base(3,2,'0000')
tray(r,1,3,'Tray 1',4,297000,210000,-1,-1,500,500,'stationery','white')
tray(r,2,3,'Tray 2',4,279400,215900,-1,-1,500,100,'stationery','white')
toner(r,1,3,1,'Black Toner',100,90,'black')
write('idle.snmprec', r)
# another model on the same network, idle
r=base(3,2,'0000',model='OC-MFP C35',name='OFFICE-C35',descr='Office Colour MFP C35')
tray(r,1,3,'Tray 1',4,297000,210000,-1,-1,250,200,'stationery','white')
toner(r,1,3,1,'Black Toner',100,70,'black')
write('other-model.snmprec', r)
# down: the printer reports other (1), the device down (5), the door open
r=base(1,5,'0800')
write('down.snmprec', r)
r=base(5,2,'0000')
write('warmup.snmprec', r)
# damaged: wrong types everywhere and far too many alerts
r=base(4,2,'0000')
r[HRP+'.1.1']=('4','printing'); r[HRP+'.2.1']=('2','7'); r[HRD+'.5.1']=('4','down')
p=lambda c: f'{INP}.{c}.1.1'
r[p(2)]=('4','tray'); r[p(3)]=('4','mm'); r[p(4)]=('4','297'); r[p(5)]=('2','2147483647'); r[p(9)]=('4','lots'); r[p(10)]=('66','4294967295'); r[p(13)]=('2','42')
r[f'{SUP}.5.1.1']=('2','3'); r[f'{SUP}.3.1.1']=('2','77'); r[f'{SUP}.8.1.1']=('4','x'); r[f'{SUP}.9.1.1']=('66','4294967295')
for i in range(1,301): alert(r,i,3,8,1,808,'Tray 1 empty')
r[f'{ALR}.7.1.7']=('4','not a number')
r[f'{JOB}.2.1.5']=('4','processing'); r[f'{JOB}.2.1.6']=('2','5'); r[f'{JOB}.9.1.6']=('2','12')
r[f'{ATT}.4.1.6.191.1']=('4','short')
write('damaged.snmprec', r)
