docks

background 200
pier 0 1 pier.bmp
gravel 0 1 gravel.bmp
rails 0 1 rails.bmp
grass 0 1 grass.bmp
container 1 1 container.bmp
crates 1 1 crates.bmp
bollard 1 1 bollard.bmp
fence 1 1 fence.bmp
shed 1 1 shed.bmp
harbour 1 1 harbour.bmp
gate 2 1 gate.bmp
ramp 2 1 ramp.bmp

vehicles 700
jeep 2 jeep1.bmp jeep2.bmp
minivan 2 minivan1.bmp minivan2.bmp
flatbed 3 flatbed1.bmp flatbed2.bmp flatbed3.bmp
dumper 3 dumper1.bmp dumper2.bmp dumper3.bmp
tanker 4 tanker1.bmp tanker2.bmp tanker3.bmp tanker4.bmp
hauler 4 hauler1.bmp hauler2.bmp hauler3.bmp hauler4.bmp
